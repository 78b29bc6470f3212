// The request protocol of partner programs as functions of what a request
// carries: the "|"-separated command texts of 0x416 and 0x418, the option
// text of 0x414 and the path requests 0x410 and 0x412. Each answers whether
// a reply goes back and builds its text; the design work is the exchange
// services' (shell/exchangeservices.h).
#pragma once
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

namespace stitchora::win {
struct ExchangeFrame;
}

// ---- fields of a command text ----
// Empties fields and appends each non-empty "|"-separated field of text.
void SplitFields(const CString& text, CStringArray& fields);
// The field at index as a number (atoi), advancing index; def when index is
// past the end.
int NextIntField(const CStringArray& fields, int def, int& index);
CString NextTextField(const CStringArray& fields, const CString& def, int& index);
// Sets text to field when empty, else appends "|" and field.
void AppendField(CString& text, const CString& field);
void AppendIntField(CString& text, int value);

// ---- requests ----
// The options of a picture request: type, width, height, extended and sheet
// from the comma-separated option text; an empty field keeps its default.
struct ExchangeImageOptions {
    int type = -1;
    int width = 80;
    int height = 80;
    int extended = -1;
    int sheet = 0;
};
ExchangeImageOptions ParseImageOptions(const CString& text);

// A command (0x416) or print-items request (0x418): true with the reply
// text, false when the request gets no reply.
bool AnswerExchangeCommand(const CString& command, CString& reply);
bool AnswerExchangeSheet(const CString& command, CString& reply);
// The machine-floppy command 1014: the action, then the kind or the listing.
void AppendDiskAnswer(int action, int drive, int kind, CString& reply);
// Any request but 0x409 and 0x40A: true with the reply text (empty for a
// failure), false when no reply is due.
bool AnswerExchangeFrame(const stitchora::win::ExchangeFrame& frame, CString& reply);
