// A CMC library double: records every call, with what the program handed it, in the file named by
// QZ_CMC_DOUBLE_LOG, and answers as QZ_CMC_DOUBLE_RESULTS says ("query=0 logon=0 send=36 session=7").
// Built three times: whole, without cmc_query_configuration, and without cmc_act_on.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QZ_CMCRecords.h"

namespace {

// Stands in for a CMC mail library: each cmc_ function appends one line to a log and returns
// success or a number taken from the environment, so a test can check the order and arguments of
// the calls and make chosen ones fail. No mail is sent and nothing is remembered from call to
// call. Record writes the line, Result looks up the answer, and Presence and Escape turn pointers
// and names into text that is fit for the log. Without a log variable or a file that opens, calls
// go unrecorded but are still answered.
void Record(const char* format, ...)
{
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("QZ_CMC_DOUBLE_LOG", path, MAX_PATH) == 0)
        return;
    // Opening and closing the file for each line keeps what was logged even if the program ends
    // abruptly later. Binary mode keeps the line end a single \n on Windows.
    FILE* file = std::fopen(path, "ab");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

// The number after "key=" in the results variable, or the fallback.
unsigned long Result(const char* key, unsigned long fallback)
{
    char results[256] = {};
    if (GetEnvironmentVariableA("QZ_CMC_DOUBLE_RESULTS", results, sizeof results) == 0)
        return fallback;
    const size_t keyLength = std::strlen(key);
    for (const char* at = results; (at = std::strstr(at, key)) != nullptr; at += keyLength) {
        // A key counts only at the start or after a space, and with "=" right behind it, so it is
        // not found inside a longer word. In "query=0 logon=0 send=36 session=7" the key "send"
        // gives 36, as strtoul stops at the space.
        if ((at == results || at[-1] == ' ') && at[keyLength] == '=')
            return std::strtoul(at + keyLength + 1, nullptr, 10);
    }
    return fallback;
}

// Logs only whether a pointer was given, so the text of a user name or password stays out of the
// file and a null pointer never reaches %s.
const char* Presence(const void* pointer)
{
    return pointer ? "set" : "none";
}

// Printable ASCII as it is, every other byte as \xNN, so the recipient's bytes can be read exactly.
void Escape(const char* text, char* out, size_t capacity)
{
    size_t used = 0;
    // An escaped byte takes four characters and the ending zero one more, so a round starts only
    // while more than five are free; a long name is cut between characters, not within an escape.
    // The bytes are read as unsigned, or 0xE9 would be printed as a negative int with eight
    // digits. A backslash is escaped too, which keeps a real one apart from the start of an
    // escape.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c && used + 5 < capacity; ++c) {
        if (*c >= 0x20 && *c < 0x7F && *c != '\\')
            out[used++] = static_cast<char>(*c);
        else
            used += static_cast<size_t>(std::snprintf(out + used, capacity - used, "\\x%02x", *c));
    }
    out[used] = 0;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    // Thread notices are passed over, so the log gets one "load" line each time the library enters
    // a process.
    if (reason == DLL_PROCESS_ATTACH)
        Record("load");
    return TRUE;
}

extern "C" {

#ifndef QZ_CMC_DOUBLE_WITHOUT_QUERY
// Only the return code is answered; nothing is written to the buffer behind reference.
CMC_return_code QZ_CMC_CALL cmc_query_configuration(CMC_session_id session, CMC_enum item, CMC_buffer reference,
                                                    CMC_extension* extensions)
{
    Record("cmc_query_configuration session=%lu item=%ld reference=%s extensions=%s",
           static_cast<unsigned long>(session), static_cast<long>(item), Presence(reference), Presence(extensions));
    return Result("query", CMC_SUCCESS);
}
#endif

CMC_return_code QZ_CMC_CALL cmc_logon(CMC_string service, CMC_string user, CMC_string password,
                                      CMC_object_identifier character_set, CMC_ui_id ui_id, CMC_uint16 version,
                                      CMC_flags flags, CMC_session_id* session, CMC_extension* extensions)
{
    char extension[128] = "none";
    if (extensions) {
        // The first extension's item_reference is read as an array with at least two support
        // entries, so a caller that passes an extension must supply both.
        const CMC_X_COM_support* support = static_cast<const CMC_X_COM_support*>(extensions->item_reference);
        std::snprintf(extension, sizeof extension, "%lu data=%lu flags=0x%lx support=%lu:%lu,%lu:%lu",
                      static_cast<unsigned long>(extensions->item_code),
                      static_cast<unsigned long>(extensions->item_data),
                      static_cast<unsigned long>(extensions->extension_flags),
                      static_cast<unsigned long>(support[0].item_code), static_cast<unsigned long>(support[0].flags),
                      static_cast<unsigned long>(support[1].item_code), static_cast<unsigned long>(support[1].flags));
    }
    Record("cmc_logon service=%s user=%s password=%s charset=%s ui=%lu version=%u flags=0x%lx extension=%s",
           Presence(service), Presence(user), Presence(password), Presence(character_set),
           static_cast<unsigned long>(ui_id), static_cast<unsigned>(version), static_cast<unsigned long>(flags),
           extension);
    const CMC_return_code result = Result("logon", CMC_SUCCESS);
    // A failed logon hands back session 0. A successful one gives the number under "session", or
    // 7, which the later cmc_send line repeats if the program passed it on.
    if (session)
        *session = result == CMC_SUCCESS ? Result("session", 7) : 0;
    return result;
}

CMC_return_code QZ_CMC_CALL cmc_logoff(CMC_session_id, CMC_ui_id, CMC_flags, CMC_extension*)
{
    Record("cmc_logoff");
    return CMC_SUCCESS;
}

CMC_return_code QZ_CMC_CALL cmc_free(CMC_buffer)
{
    Record("cmc_free");
    return CMC_SUCCESS;
}

// Success is reported without touching the output parameters, so a caller finds in them whatever
// it put there.
CMC_return_code QZ_CMC_CALL cmc_look_up(CMC_session_id, CMC_recipient*, CMC_flags, CMC_ui_id, CMC_uint32*,
                                        CMC_recipient**, CMC_extension*)
{
    Record("cmc_look_up");
    return CMC_SUCCESS;
}

CMC_return_code QZ_CMC_CALL cmc_list(CMC_session_id, CMC_string, CMC_flags, CMC_message_reference*, CMC_uint32*,
                                     CMC_ui_id, CMC_message_summary**, CMC_extension*)
{
    Record("cmc_list");
    return CMC_SUCCESS;
}

CMC_return_code QZ_CMC_CALL cmc_send(CMC_session_id session, CMC_message* message, CMC_flags flags, CMC_ui_id ui_id,
                                     CMC_extension* extensions)
{
    char name[512] = "none";
    // Only the first recipient is logged. With no message or recipient the line still has all its
    // fields, filled with "none", -1 or 0, so a test can compare whole lines.
    const CMC_recipient* recipient = message ? message->recipients : nullptr;
    if (recipient && recipient->name)
        Escape(recipient->name, name, sizeof name);
    Record("cmc_send session=%lu flags=0x%lx ui=%lu extensions=%s message_flags=0x%lx subject=%s text=%s "
           "attachments=%s recipient=%s name_type=%ld address=%s role=%ld recip_flags=0x%lx",
           static_cast<unsigned long>(session), static_cast<unsigned long>(flags), static_cast<unsigned long>(ui_id),
           Presence(extensions), message ? static_cast<unsigned long>(message->message_flags) : 0ul,
           Presence(message ? message->subject : nullptr), Presence(message ? message->text_note : nullptr),
           Presence(message ? message->attachments : nullptr), name,
           recipient ? static_cast<long>(recipient->name_type) : -1l, Presence(recipient ? recipient->address : nullptr),
           recipient ? static_cast<long>(recipient->role) : -1l,
           recipient ? static_cast<unsigned long>(recipient->recip_flags) : 0ul);
    return Result("send", CMC_SUCCESS);
}

CMC_return_code QZ_CMC_CALL cmc_read(CMC_session_id, CMC_message_reference*, CMC_flags, CMC_message**, CMC_ui_id,
                                     CMC_extension*)
{
    Record("cmc_read");
    return CMC_SUCCESS;
}

#ifndef QZ_CMC_DOUBLE_WITHOUT_ACT_ON
CMC_return_code QZ_CMC_CALL cmc_act_on(CMC_session_id, CMC_message_reference*, CMC_enum, CMC_flags, CMC_ui_id,
                                       CMC_extension*)
{
    Record("cmc_act_on");
    return CMC_SUCCESS;
}
#endif
}
