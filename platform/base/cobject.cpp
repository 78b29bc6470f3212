/*
 * Answers type questions at run time by walking class records linked to their base class.
 * IMPLEMENT_SERIAL adds a class's record to one name-keyed map during static initialisation. Name
 * lookup and the sorted listing read that map.
 */
#include "platform/base/cobject.h"
#include "platform/base/classregistry.h"

#include <cstring>
#include <map>
#include <string>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu, nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

namespace {
std::map<std::string, const CRuntimeClass*>& registry() {
    // Built on the first call, so registrations from other sources' static initialisers find it
    // ready in whatever order they run.
    static std::map<std::string, const CRuntimeClass*> r;
    return r;
}
}  // namespace

void CRuntimeClass::Register(const CRuntimeClass* cls) {
    // A second record under the same name replaces the first.
    if (cls && cls->m_lpszClassName) registry()[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    if (!name) return nullptr;
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> RegisteredClasses() {
    std::vector<const CRuntimeClass*> out;
    out.reserve(registry().size());
    for (const auto& entry : registry()) out.push_back(entry.second);
    return out;
}
