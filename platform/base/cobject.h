// CObject with run-time class records. Classes that can be stored register
// themselves under their class name (the name is a file constant: it is what
// the archive writes); creation by name only reaches registered classes.
#pragma once
#include "platform/base/wintypes.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                 // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();  // nullptr: not creatable
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != 0xFFFF && m_pfnCreateObject != nullptr; }

    // The creatable classes, looked up by their stored name (exact match).
    static const CRuntimeClass* FromName(const char* name);
    static void Register(const CRuntimeClass* cls);
};

// Flag in a schema number: the class accepts every stored schema and reads it
// through CArchive::GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                   \
public:                                                        \
    static const CRuntimeClass class##cls;                     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define STITCHORA_IMPLEMENT_RUNTIME(cls, base, schema, create)                                   \
    const CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), schema, create, \
                                           RUNTIME_CLASS(base)};                                \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNAMIC(cls, base) STITCHORA_IMPLEMENT_RUNTIME(cls, base, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                         \
    CObject* cls::CreateObject() { return new cls; }          \
    STITCHORA_IMPLEMENT_RUNTIME(cls, base, 0xFFFFu, cls::CreateObject)

// Serialisable classes register their name; the registration object lives in
// the class's own source, which the program links whole.
#define IMPLEMENT_SERIAL(cls, base, schema)                                         \
    CObject* cls::CreateObject() { return new cls; }                               \
    STITCHORA_IMPLEMENT_RUNTIME(cls, base, static_cast<UINT>(schema), cls::CreateObject) \
    namespace {                                                                    \
    const bool stitchora_registered_##cls = (CRuntimeClass::Register(RUNTIME_CLASS(cls)), true); \
    }

template <class T>
T* DYNAMIC_DOWNCAST_IMPL(CObject* p, const CRuntimeClass* cls) {
    return (p && p->IsKindOf(cls)) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(cls, p) DYNAMIC_DOWNCAST_IMPL<cls>((p), RUNTIME_CLASS(cls))
#define STATIC_DOWNCAST(cls, p) static_cast<cls*>(p)
