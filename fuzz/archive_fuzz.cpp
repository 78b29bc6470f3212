// Reads arbitrary bytes as an archive of class-tagged object lists, the form
// of the design, clipboard and library files. Every failure must be an
// archive or file exception: no crash, no leak, no read past the data.
#include <cstddef>
#include <cstdint>

#include "platform/base/archive.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"

namespace {

class CFuzzLeaf : public CObject {
    DECLARE_SERIAL(CFuzzLeaf)
public:
    int m_n = 0;
    CString m_text;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_n << m_text;
        } else {
            ar >> m_n >> m_text;
        }
    }
};

// Owns a list of children and one further object.
class CFuzzGroup : public CObject {
    DECLARE_SERIAL(CFuzzGroup)
public:
    ~CFuzzGroup() override {
        m_children.RemoveAndDeleteAll();
        delete m_pPeer;
    }
    CObList m_children;
    CObject* m_pPeer = nullptr;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_pPeer;
        } else {
            m_pPeer = ar.ReadOwnedObject(nullptr);
        }
        m_children.Serialize(ar);
    }
};

}  // namespace

IMPLEMENT_SERIAL(CFuzzLeaf, CObject, 0)
IMPLEMENT_SERIAL(CFuzzGroup, CObject, 1)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CObList objects;
    CStringArray names;
    try {
        CArchive ar(&file, CArchive::load);
        int version;
        ar >> version;
        objects.Serialize(ar);
        names.Serialize(ar);
        delete ar.ReadOwnedObject(RUNTIME_CLASS(CFuzzLeaf));
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    objects.RemoveAndDeleteAll();
    return 0;
}
