#include "library/systemthreads.h"

#include <cstdio>
#include <iterator>

#include "foundation/restext.h"

namespace {

constexpr UINT kIdDefaultBrand = 4196;  // "缺省"

struct DefaultRow {
    UINT description;
    COLORREF colour;
};

// The default table: description string and colour of each row; every row
// has the brand "缺省", its number, the code number + 1 and density A.
constexpr DefaultRow kDefaultRows[] = {
    {4182, RGB(0, 255, 0)},     {4181, RGB(0, 0, 255)},     {4184, RGB(255, 0, 0)},     {4197, RGB(255, 255, 0)},
    {4198, RGB(0, 255, 255)},   {4230, RGB(255, 0, 255)},   {4231, RGB(0, 153, 0)},     {4232, RGB(0, 0, 153)},
    {4233, RGB(153, 0, 0)},     {4199, RGB(255, 153, 51)},  {4200, RGB(153, 0, 204)},   {4223, RGB(153, 102, 51)},
    {4234, RGB(255, 255, 255)}, {4180, RGB(0, 0, 0)},       {4227, RGB(255, 126, 204)}, {4235, RGB(255, 204, 126)},
    {4229, RGB(102, 255, 204)}, {4188, RGB(102, 102, 102)}, {4228, RGB(153, 153, 102)}, {4236, RGB(126, 126, 255)},
};
constexpr int kDefaultCount = static_cast<int>(std::size(kDefaultRows));

ThreadRecord g_rows[kDefaultCount];
bool g_loaded = false;

void Load() {
    const CString brand = LoadResString(kIdDefaultBrand, 0);
    for (int i = 0; i < kDefaultCount; ++i) {
        ThreadRecord& t = g_rows[i];
        t = ThreadRecord();
        t.number = i;
        std::snprintf(t.code, sizeof t.code, "%d", i + 1);
        std::snprintf(t.brand, sizeof t.brand, "%s", static_cast<const char*>(brand));
        std::snprintf(t.explain, sizeof t.explain, "%s",
                      static_cast<const char*>(LoadResString(kDefaultRows[i].description, 0)));
        t.color = kDefaultRows[i].colour;
    }
    g_loaded = true;
}

}  // namespace

int GetSystemThreadCount() { return kDefaultCount; }

void ReloadSystemThreads() { Load(); }

const ThreadRecord* GetSystemThread(int i) {
    if (i < 0 || i >= kDefaultCount) return nullptr;
    if (!g_loaded) Load();
    return &g_rows[i];
}
