// The Common Messaging Calls 1.0 records, codes and entry points that the program's mail uses.
//
// Written from the published CMC 1.0 definitions of the X.400 API Association. Pointers have their natural
// size, so the records are 44 and 24 bytes in a 32-bit program and larger in a 64-bit one. The mail library
// and its test double include this header alone.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// Describes the binary interface to a mail library loaded at run time, so no linker checks that
// the two sides agree. Field order, field widths and the calling convention are a contract, and a
// change to them can corrupt calls without a build error. A caller gets a session id from the
// logon entry point and passes it to calls such as the send, with records that point to one
// another. On 32-bit Windows the called function pops its arguments, so a pointer type without
// __stdcall would unbalance the stack.
#define QZ_CMC_CALL __stdcall
#else
#define QZ_CMC_CALL
#endif

typedef int8_t CMC_sint8;
typedef int16_t CMC_sint16;
typedef int32_t CMC_sint32;
typedef uint16_t CMC_uint16;
typedef uint32_t CMC_uint32;
typedef void* CMC_buffer;
typedef char* CMC_string;
typedef CMC_uint16 CMC_boolean;
// A fixed 32-bit integer rather than a C++ enum, so that no compiler setting for enum size can
// shift the fields behind it.
typedef CMC_sint32 CMC_enum;
typedef CMC_uint32 CMC_return_code;
typedef CMC_uint32 CMC_flags;
typedef CMC_string CMC_object_identifier;
typedef CMC_uint32 CMC_session_id;
typedef CMC_uint32 CMC_ui_id;

// Variable-length: the text starts in string and runs on past the declared end for length bytes,
// so sizeof and a copy by value do not cover it.
struct CMC_counted_string
{
    CMC_uint32 length;
    char string[1];
};
typedef CMC_counted_string CMC_message_reference;

// Eight one-byte fields and two 16-bit ones make 12 bytes without padding; the unused fields count
// towards that size and must stay.
struct CMC_time
{
    CMC_sint8 second;
    CMC_sint8 minute;
    CMC_sint8 hour;
    CMC_sint8 day;
    CMC_sint8 month;
    CMC_sint8 year;
    CMC_sint8 isdst;
    CMC_sint8 unused1;
    CMC_sint16 tmzone;
    CMC_sint16 unused2;
};

// What item_data and item_reference mean depends on item_code. For the support query QZ_InitCMC
// passes 2 and a pointer to two CMC_X_COM_support records, so count and array must change
// together.
struct CMC_extension
{
    CMC_uint32 item_code;
    CMC_uint32 item_data;
    CMC_buffer item_reference;
    CMC_flags extension_flags;
};

// Recipients travel as an array without a count: the element whose recip_flags hold
// CMC_RECIP_LAST_ELEMENT ends it, and without that bit the library would read on past the array.
struct CMC_recipient
{
    CMC_string name;
    CMC_enum name_type;
    CMC_string address;
    CMC_enum role;
    CMC_flags recip_flags;
    CMC_extension* recip_extensions;
};

struct CMC_attachment
{
    CMC_string attach_title;
    CMC_object_identifier attach_type;
    CMC_string attach_filename;
    CMC_flags attach_flags;
    CMC_extension* attach_extensions;
};

struct CMC_message
{
    CMC_message_reference* message_reference;
    CMC_string message_type;
    CMC_string subject;
    CMC_time time_sent;
    CMC_string text_note;
    CMC_recipient* recipients;
    CMC_attachment* attachments;
    CMC_flags message_flags;
    CMC_extension* message_extensions;
};

struct CMC_message_summary
{
    CMC_message_reference* message_reference;
    CMC_string message_type;
    CMC_string subject;
    CMC_time time_sent;
    CMC_uint32 byte_length;
    CMC_recipient* originator;
    CMC_flags summary_flags;
    CMC_extension* message_summary_extensions;
};

// The answer record of the extension-set support query (CMC_X_COM_SUPPORT_EXT).
struct CMC_X_COM_support
{
    CMC_uint32 item_code;
    CMC_flags flags;
};

#if defined(_WIN32) && !defined(_WIN64)
// Three pointers (12), the time (12), three more pointers (12), the flags (4) and the extension
// pointer (4) make 44.
static_assert(sizeof(CMC_message) == 44, "a CMC 1.0 message record is 44 bytes");
static_assert(sizeof(CMC_recipient) == 24, "a CMC 1.0 recipient record is 24 bytes");
#endif

inline constexpr CMC_return_code CMC_SUCCESS = 0;
inline constexpr CMC_return_code CMC_E_USER_CANCEL = 36;
inline constexpr CMC_uint16 CMC_VERSION = 100;
inline constexpr CMC_enum CMC_CONFIG_UI_AVAIL = 8;
inline constexpr CMC_enum CMC_ROLE_TO = 0;
inline constexpr CMC_uint32 CMC_X_COM_SUPPORT_EXT = 16;
inline constexpr CMC_uint32 CMC_XS_COM = 0;
inline constexpr CMC_uint32 CMC_XS_MS = 512;
// This bit and the next combine by OR: the logon passes 0x03000000, and a send passes 0x01000001
// with CMC_SEND_UI_REQUESTED.
inline constexpr CMC_flags CMC_LOGON_UI_ALLOWED = 0x01000000;
inline constexpr CMC_flags CMC_ERROR_UI_ALLOWED = 0x02000000;
inline constexpr CMC_flags CMC_SEND_UI_REQUESTED = 0x00000001;
inline constexpr CMC_flags CMC_EXT_LAST_ELEMENT = 0x80000000;
inline constexpr CMC_flags CMC_RECIP_LAST_ELEMENT = 0x80000000;
inline constexpr CMC_flags CMC_MSG_LAST_ELEMENT = 0x80000000;

extern "C" {
// The type and size of the answer depend on item, hence the untyped reference; the caller must
// supply a large enough buffer. QZ_InitCMC calls it with session 0, before any logon.
typedef CMC_return_code(QZ_CMC_CALL* CMC_query_configuration_proc)(CMC_session_id session, CMC_enum item,
                                                                   CMC_buffer reference, CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_logon_proc)(CMC_string service, CMC_string user, CMC_string password,
                                                     CMC_object_identifier character_set, CMC_ui_id ui_id,
                                                     CMC_uint16 caller_cmc_version, CMC_flags logon_flags,
                                                     CMC_session_id* session, CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_logoff_proc)(CMC_session_id session, CMC_ui_id ui_id, CMC_flags flags,
                                                      CMC_extension* extensions);
// Releases memory that the library allocated and returned, such as look-up and list results; the
// program's own free or delete could go to a different heap.
typedef CMC_return_code(QZ_CMC_CALL* CMC_free_proc)(CMC_buffer memory);
typedef CMC_return_code(QZ_CMC_CALL* CMC_look_up_proc)(CMC_session_id session, CMC_recipient* recipient_in,
                                                       CMC_flags flags, CMC_ui_id ui_id, CMC_uint32* count,
                                                       CMC_recipient** recipient_out, CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_list_proc)(CMC_session_id session, CMC_string message_type,
                                                    CMC_flags flags, CMC_message_reference* seed,
                                                    CMC_uint32* count, CMC_ui_id ui_id,
                                                    CMC_message_summary** result, CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_send_proc)(CMC_session_id session, CMC_message* message,
                                                    CMC_flags send_flags, CMC_ui_id ui_id,
                                                    CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_read_proc)(CMC_session_id session, CMC_message_reference* reference,
                                                    CMC_flags flags, CMC_message** message, CMC_ui_id ui_id,
                                                    CMC_extension* extensions);
typedef CMC_return_code(QZ_CMC_CALL* CMC_act_on_proc)(CMC_session_id session, CMC_message_reference* reference,
                                                      CMC_enum operation, CMC_flags flags, CMC_ui_id ui_id,
                                                      CMC_extension* extensions);
}
