// CQZ_DPanelTestAnswer: the one test seam that answers in place of the modal choosers and panels the commands run.
#pragma once

#include <cstdint>

class CQZ_DPanel_S_DownloadFile;
class CQZ_DPanel_S_DownloadFTPFile;
class CQZ_DPanel_S_FileChooser;
class CQZ_DPanel_S_Find;
class CQZ_DPanel_S_LayoutGuide;
class CQZ_DPanel_S_Login;
class CQZ_DPanel_S_NewDocument;
class CQZ_DPanel_S_OpenAddress;

// While one is installed, every run of these panels asks it instead of a user: it answers as the run would
// (non-zero for OK) and fills the panel's fields with the choice. Each answers cancel unless a test overrides it.
class CQZ_DPanelTestAnswer
{
public:
    virtual ~CQZ_DPanelTestAnswer() = default;
    virtual int32_t AnswerSave(CQZ_DPanel_S_FileChooser&) { return 0; }
    virtual int32_t AnswerOpen(CQZ_DPanel_S_FileChooser&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_Login&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_DownloadFile&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_DownloadFTPFile&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_OpenAddress&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_NewDocument&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_Find&) { return 0; }
    virtual int32_t Answer(CQZ_DPanel_S_LayoutGuide&) { return 0; }

    // The installed answer, or null; a test installs one for its own length and then null.
    static CQZ_DPanelTestAnswer* Get();
    static void Install(CQZ_DPanelTestAnswer* answer);
};
