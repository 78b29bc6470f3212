/*
 * Turns the request text of a partner program into calls of the exchange services and builds the
 * reply text. A frame enters at AnswerExchangeFrame, which serves the icon, info and picture
 * requests itself and passes command and print-items texts on. Those are split at "|" and their
 * fields read in order through one running index. The return value tells only whether a reply goes
 * back; whether the work succeeded shows in the reply, which on failure is empty or ends after its
 * leading fields.
 */
#include "shell/exchangeprotocol.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "document/designinfo.h"
#include "machine/disks.h"
#include "machine/machinestitchreaders.h"
#include "platform/win/singleinstance.h"
#include "shell/exchangeservices.h"

namespace {

namespace frames = stitchora::win::exchangeframe;

// Commands of 0x416 and the one of 0x418.
constexpr int kCmdSimulation = 1000;
constexpr int kCmdMetafile = 1008;
constexpr int kCmdConvert = 1010;
constexpr int kCmdListing = 1012;
constexpr int kCmdDisk = 1014;
constexpr int kCmdPrintItems = 1016;
constexpr int kListingFormat = 2104;
// A reply frame holds its text with the head and the counts.
constexpr int kMaxReplyText = static_cast<int>(frames::kMaxFrameBytes - frames::kCountBytes - frames::kHeadBytes - 2);

// The machine-disk listing of one directory entry: "@ A:\", the name
// without blanks padded to 8, then the family's part.
CString DiskListingField(const DiskFileEntry& entry, int index, int drive, int kind) {
    CString name;
    // Blanks are dropped wherever they stand, so "AB C" becomes "ABC" before the padding below
    // brings it back to eight places.
    for (int i = 0; i < 8 && entry.name[i]; ++i)
        if (entry.name[i] != ' ') name += entry.name[i];
    while (name.GetLength() < 8) name += ' ';
    const char* letter = drive == 0 ? "A" : "B";
    CString field;
    switch (kind) {
    case kDiskKindFdr: {
        CString ext;
        for (int i = 8; i < 11 && entry.name[i]; ++i) ext += entry.name[i];
        field.Format("@ %s:\\%s%s", letter, static_cast<const char*>(name), static_cast<const char*>(ext));
        return field + ".FDR";
    }
    case kDiskKindFmc:
        field.Format("@ %s:\\%s%s", letter, static_cast<const char*>(name), "DAT");
        return field + ".FMC";
    default:
        // The directory index takes three places: entry 3 named ABC on drive 0 gives "@ A:\ABC",
        // five blanks, "  3" and the extension. The exchange services' IsDiskPath accepts this
        // form, so the two have to change together.
        field.Format("@ %s:\\%s%3d", letter, static_cast<const char*>(name), index);
        return field + (kind == kDiskKindZskKs ? ".ZSK" : ".ZSS");
    }
}

// A kind outside these four gives null, which the caller has to test before using the disk.
std::unique_ptr<CMachineDisk> MakeMachineDisk(int kind) {
    switch (kind) {
    case kDiskKindFdr: return std::make_unique<CFdrDisk>();
    case kDiskKindFmc: return std::make_unique<CFmcDisk>();
    case kDiskKindZskKs: return std::make_unique<CZskKsDisk>();
    case kDiskKindZskNc: return std::make_unique<CZskNcDisk>();
    default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- fields

void SplitFields(const CString& text, CStringArray& fields) {
    fields.RemoveAll();
    CString field;
    // The loop runs one step past the last character, so the end of the text closes the last field
    // just as a separator does.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == '|') {
            // Dropping empty fields moves later ones forward: "1010||5" gives "1010" and "5". A
            // sender can therefore leave out fields only at the end.
            if (!field.IsEmpty()) fields.Add(field);
            field.Empty();
        } else {
            field += text[i];
        }
    }
}

int NextIntField(const CStringArray& fields, int def, int& index) {
    // The default stands in only for a missing field, and index then stays where it is. A field
    // that is there but holds no number gives 0 from atoi.
    if (index < 0 || index >= fields.GetSize()) return def;
    return std::atoi(fields[index++]);
}

CString NextTextField(const CStringArray& fields, const CString& def, int& index) {
    if (index < 0 || index >= fields.GetSize()) return def;
    return fields[index++];
}

void AppendField(CString& text, const CString& field) {
    if (text.IsEmpty()) text = field;
    else text += "|" + field;
}

void AppendIntField(CString& text, int value) {
    CString field;
    field.Format("%d", value);
    AppendField(text, field);
}

// ---------------------------------------------------------------- requests

ExchangeImageOptions ParseImageOptions(const CString& text) {
    ExchangeImageOptions options;
    // The order of the slots is the order of the fields in the option text.
    int* const optionSlots[] = {&options.type, &options.width, &options.height, &options.extended, &options.sheet};
    int slot = 0;
    CString field;
    // The limit on slot keeps a sixth field from writing past the slot array.
    for (int i = 0; i <= text.GetLength() && slot < 5; ++i) {
        if (i == text.GetLength() || text[i] == ',') {
            // An empty field still uses up its place, unlike in SplitFields: ",120,,1" leaves type
            // at -1, sets width to 120, leaves height at 80 and sets extended to 1.
            if (!field.IsEmpty()) *optionSlots[slot] = std::atoi(field);
            field.Empty();
            ++slot;
        } else {
            field += text[i];
        }
    }
    return options;
}

void AppendDiskAnswer(int action, int drive, int kind, CString& reply) {
    // The action is repeated before it is checked, so a refused request still answers, for example
    // "1015|7".
    AppendIntField(reply, action);
    if ((action != 0 && action != 1) || (drive != 0 && drive != 1)) return;
    if (action == 0) {
        CFloppyDisk disk;
        disk.SetDrive(drive);
        // Stays -1 when the driver does not open, so this action answers a kind field in either
        // case.
        int found = -1;
        if (disk.OpenDriver()) {
            disk.DetectKind();
            found = disk.GetKind();
        }
        AppendIntField(reply, found);
        return;
    }
    std::unique_ptr<CMachineDisk> disk = MakeMachineDisk(kind);
    if (!disk) return;
    disk->SetDrive(drive);
    disk->SetQuiet(true);
    // An unknown kind, an unreadable directory and an empty one all leave the reply at the code
    // and action alone.
    if (!disk->ReadDirectory()) return;
    for (int i = 0; i < disk->GetFileCount(); ++i) {
        const CString field = DiskListingField(disk->GetFile(i), i, drive, kind);
        // A directory too long for one reply ends with the last whole field.
        if (reply.GetLength() + 1 + field.GetLength() > kMaxReplyText) break;
        AppendField(reply, field);
    }
}

bool AnswerExchangeCommand(const CString& command, CString& reply) {
    CStringArray fields;
    SplitFields(command, fields);
    if (fields.GetSize() == 0) return false;
    int index = 0;
    const int code = NextIntField(fields, -1, index);
    if (code < 0) return false;
    // The reply begins with the command code plus one, so 1010 is answered by 1011. It is set
    // before the code is known to be valid, so the caller may use it only when the result is true.
    reply.Format("%d", code + 1);
    switch (code) {
    case kCmdSimulation: {
        const CString path = NextTextField(fields, "", index);
        const int type = NextIntField(fields, -1, index);
        const int info = NextIntField(fields, -1, index);
        const int sheet = NextIntField(fields, 0, index);
        const ExchangeAnswer answer = RenderSimulationImage(path, type, 0, info, sheet);
        if (answer.ok) AppendField(reply, answer.text);
        return true;
    }
    case kCmdMetafile: {
        const CString path = NextTextField(fields, "", index);
        const int type = NextIntField(fields, -1, index);
        const int width = NextIntField(fields, -1, index);
        const int height = NextIntField(fields, -1, index);
        const int option = NextIntField(fields, 0, index);
        // The command carries the option after the sizes, while the service takes it before them.
        // Missing sizes arrive as -1, which keeps the design's own extent.
        const ExchangeAnswer answer = ExportDesignMetafile(path, type, option, width, height, 0);
        if (answer.ok) AppendField(reply, answer.text);
        return true;
    }
    case kCmdConvert: {
        const CString path = NextTextField(fields, "", index);
        const int type = NextIntField(fields, -1, index);
        // A missing format becomes -1, which ConvertDesignFile refuses; the reply is then "1011"
        // alone.
        const int format = NextIntField(fields, -1, index);
        const ExchangeAnswer answer = ConvertDesignFile(path, type, format);
        if (answer.ok) AppendField(reply, answer.text);
        return true;
    }
    case kCmdListing: {
        const CString path = NextTextField(fields, "", index);
        const CString output = NextTextField(fields, "", index);
        // Mode 1 returns the record in memory and writes no info file; it is needed here only to
        // see whether the design has stitches and thread.
        const ExchangeAnswer answer = GetDesignInfo(path, kListingFormat, 1);
        if (!answer.ok || !answer.info || answer.info->statWords[DesignInfo::kStitches] < 1 ||
            answer.info->upperThreadLength == 0.0)
            return true;
        // The listing goes only directly into the exchange folder.
        CString target;
        const bool written = ResolveExchangeOutput(output, target) &&
                             ThreeByteStitchReader::DumpStitchFileAsText(path, target);
        // The partner can tell three results apart: "1013" for a design that cannot be listed,
        // "1013|0" for a refused target or failed dump, and "1013|1" for a written listing.
        AppendIntField(reply, written ? 1 : 0);
        return true;
    }
    case kCmdDisk: {
        const int action = NextIntField(fields, -1, index);
        const int drive = NextIntField(fields, -1, index);
        const int kind = NextIntField(fields, -1, index);
        AppendDiskAnswer(action, drive, kind, reply);
        return true;
    }
    default: return false;
    }
}

bool AnswerExchangeSheet(const CString& command, CString& reply) {
    CStringArray fields;
    SplitFields(command, fields);
    int index = 0;
    // An empty command gives -1 here and so gets no reply, without a separate test of the field
    // count.
    if (NextIntField(fields, -1, index) != kCmdPrintItems) return false;
    const CString path = NextTextField(fields, "", index);
    if (path.IsEmpty()) return false;
    const int type = NextIntField(fields, -1, index);
    const int direction = NextIntField(fields, 0, index);
    if (direction == 0) return false;
    CString data;
    // A negative direction brings data in and needs the path of the record; a positive one sends
    // data out. Values other than 1 and -1 pass here but are refused by the service, which gives
    // an empty reply.
    if (direction < 0) {
        data = NextTextField(fields, "", index);
        if (data.IsEmpty()) return false;
    }
    const ExchangeAnswer answer = ExchangeUserPrintItems(path, type, direction, data, 0);
    // This reply carries no code in front, only the service's text.
    reply = answer.ok ? answer.text : CString();
    return true;
}

bool AnswerExchangeFrame(const stitchora::win::ExchangeFrame& frame, CString& reply) {
    // Emptied first, so that each early return of true below sends the empty reply that stands for
    // a failure.
    reply.Empty();
    switch (frame.message) {
    case frames::kIcon:
    case frames::kInfo: {
        const CString path = frame.Text(0);
        if (path.IsEmpty()) return true;
        const int type = frame.texts.size() > 1 ? std::atoi(frame.Text(1)) : -1;
        const ExchangeAnswer answer =
            frame.message == frames::kIcon ? GetDesignIcon(path, type, 0) : GetDesignInfo(path, type, 0);
        if (answer.ok) reply = answer.text;
        return true;
    }
    case frames::kImage: {
        const CString path = frame.Text(0);
        if (path.IsEmpty()) return true;
        const ExchangeImageOptions options =
            frame.texts.size() > 1 ? ParseImageOptions(frame.Text(1)) : ExchangeImageOptions{};
        if (options.width <= 0 || options.height <= 0) return true;
        // The zeros select file output and no forced background, so the design's own preview
        // background is used.
        const ExchangeAnswer answer = RenderDesignImage(path, options.type, options.width, options.height, 0, 0, 0,
                                                        options.extended, options.sheet);
        if (answer.ok) reply = answer.text;
        return true;
    }
    case frames::kCommand: return AnswerExchangeCommand(frame.Text(0), reply);
    case frames::kSheet: return AnswerExchangeSheet(frame.Text(0), reply);
    default: return false;
    }
}
