// CQZ_VsftpdSession: a logged-in anonymous FTP session on the loopback vsftpd, for tests that read and write its files.
#pragma once

#include <string>

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_FTPSession.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "TestFTPServer.h"

// A logged-in anonymous session on vsftpd, with URLs of the server made from paths.
struct CQZ_VsftpdSession
{
    explicit CQZ_VsftpdSession(bool passive)
        : host(URL(L"/"))
    {
        session.SetHostURL(&host);
        session.SetOption(CQZ_FTPSession::kPassive, passive);
        loggedIn = session.LookUpHost(context) && session.Login(L"anonymous", L"tests@", context);
    }
    ~CQZ_VsftpdSession() { session.Quit(context); }

    static CQZ_URL URL(const std::wstring& path)
    {
        const std::wstring text = L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestFTPServer::GetVsftpdPort()) + path;
        return CQZ_URL(text.c_str(), false);
    }

    bool Store(const std::wstring& path, const std::string& bytes)
    {
        CQZ_Stream source;
        source.OpenMemory();
        source.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        return session.StoreFile(URL(path), source, context);
    }

    std::string Fetch(const std::wstring& path)
    {
        CQZ_Stream target;
        target.OpenMemory();
        if (!session.Retrieve(URL(path), target, context))
            return "(failed)";
        std::string bytes(static_cast<size_t>(target.GetByteLength()), '\0');
        target.Rewind();
        if (!bytes.empty())
            target.ReadBytes(&bytes[0], static_cast<int32_t>(bytes.size()));
        return bytes;
    }

    // The names and kinds of a folder's entries, "name/" for folders, in the server's order.
    std::wstring Collect(const std::wstring& path)
    {
        CQZ_Bookmark folder(URL(path));
        if (!session.CollectFolder(folder, context))
            return L"(failed)";
        std::wstring names;
        for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
            const CQZ_Bookmark* child = folder.GetChild(i);
            CQZ_String name;
            child->GetURL().GetLastSegment()->GetText(name);
            names += std::wstring(name.GetText()) + (child->IsFolder() ? L"/ " : L" ");
        }
        return names;
    }

    CQZ_URL host;
    CQZ_DocumentContext context;
    CQZ_FTPSession session;
    bool loggedIn = false;
};
