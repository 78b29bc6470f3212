// WClipboard: the program's one container of drawing objects that the
// reader of the older segment design files fills with a file's trailing
// objects; they stay until the program ends.
#pragma once
#include "platform/base/collections.h"

class WClipboard : public CObject {
    DECLARE_SERIAL(WClipboard)
public:
    static constexpr int kSchema = 1;

    WClipboard() = default;
    ~WClipboard() override;
    WClipboard(const WClipboard&) = delete;
    WClipboard& operator=(const WClipboard&) = delete;

    // The object list alone; loading appends drawing objects to those held
    // (any other class or a null element fails the read).
    void Serialize(CArchive& ar) override;

    CObList m_objects;  // owned
};

// The program's instance.
WClipboard& GetObjectClipboard();
