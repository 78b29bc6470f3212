#include "library/systemthreads.h"

#include <iterator>
#include <string>

#include "foundation/restext.h"

namespace {

constexpr UINT kIdDefaultBrand = 4196;  // "缺省"

struct BuiltinRow {
    const char* code;  // null: the row number + 1
    UINT description;
    COLORREF colour;
};

// Every row of the default table has the brand "缺省" and density A.
constexpr BuiltinRow kDefaultRows[] = {
    {nullptr, 4182, RGB(0, 255, 0)},     {nullptr, 4181, RGB(0, 0, 255)},     {nullptr, 4184, RGB(255, 0, 0)},
    {nullptr, 4197, RGB(255, 255, 0)},   {nullptr, 4198, RGB(0, 255, 255)},   {nullptr, 4230, RGB(255, 0, 255)},
    {nullptr, 4231, RGB(0, 153, 0)},     {nullptr, 4232, RGB(0, 0, 153)},     {nullptr, 4233, RGB(153, 0, 0)},
    {nullptr, 4199, RGB(255, 153, 51)},  {nullptr, 4200, RGB(153, 0, 204)},   {nullptr, 4223, RGB(153, 102, 51)},
    {nullptr, 4234, RGB(255, 255, 255)}, {nullptr, 4180, RGB(0, 0, 0)},       {nullptr, 4227, RGB(255, 126, 204)},
    {nullptr, 4235, RGB(255, 204, 126)}, {nullptr, 4229, RGB(102, 255, 204)}, {nullptr, 4188, RGB(102, 102, 102)},
    {nullptr, 4228, RGB(153, 153, 102)}, {nullptr, 4236, RGB(126, 126, 255)},
};

// Every row of the maker's table has the brand "Isacord 30" and density B.
constexpr BuiltinRow kMakerRows[] = {
    {"0015", 4234, RGB(255, 255, 255)}, {"0010", 4234, RGB(255, 255, 250)}, {"0600", 4237, RGB(255, 255, 0)},
    {"0702", 4238, RGB(255, 230, 75)},  {"0704", 4186, RGB(245, 240, 102)}, {"0800", 4239, RGB(255, 245, 0)},
    {"1355", 4240, RGB(153, 102, 51)},  {"1346", 4241, RGB(135, 90, 45)},   {"1304", 4199, RGB(255, 125, 0)},
    {"1703", 4184, RGB(255, 0, 0)},     {"1902", 4242, RGB(204, 0, 0)},     {"1913", 4243, RGB(204, 51, 0)},
    {"1912", 4244, RGB(175, 0, 75)},    {"2123", 4245, RGB(135, 0, 51)},    {"2241", 4246, RGB(204, 140, 150)},
    {"2250", 4247, RGB(255, 204, 215)}, {"3543", 4248, RGB(51, 0, 204)},    {"3355", 4249, RGB(0, 0, 102)},
    {"3820", 4181, RGB(150, 190, 230)}, {"5422", 4250, RGB(60, 175, 120)},  {"5326", 4251, RGB(0, 115, 80)},
    {"0761", 4252, RGB(245, 235, 204)}, {"1876", 4253, RGB(125, 90, 50)},   {"0851", 4254, RGB(240, 204, 145)},
    {"0124", 4252, RGB(204, 204, 185)}, {"0111", 4255, RGB(127, 127, 127)}, {"0142", 4256, RGB(178, 178, 178)},
    {"0020", 4180, RGB(0, 0, 0)},
};

ThreadList g_default;
ThreadList g_maker;

template <size_t N>
void Fill(ThreadList& list, const BuiltinRow (&rows)[N], const CString& brand, int density) {
    list.assign(N, ThreadRecord());
    for (size_t i = 0; i < N; ++i) {
        ThreadRecord& t = list[i];
        t.number = static_cast<int>(i);
        t.code = rows[i].code ? CString(rows[i].code) : CString(std::to_string(i + 1));
        t.brand = brand;
        t.explain = LoadResString(rows[i].description, 0);
        t.color = rows[i].colour;
        t.density = density;
        FitThreadTexts(t);
    }
}

void LoadIfNeeded() {
    if (g_default.empty()) LoadDefaultThreadTableNames();
}

}  // namespace

void LoadDefaultThreadTableNames() {
    Fill(g_default, kDefaultRows, LoadResString(kIdDefaultBrand, 0), 0);
    Fill(g_maker, kMakerRows, CString("Isacord 30"), 1);
}

const ThreadList& DefaultThreadTable() {
    LoadIfNeeded();
    return g_default;
}

const ThreadList& MakerThreadTable() {
    LoadIfNeeded();
    return g_maker;
}

const char* MakerThreadTableName() { return "Ackeman Isacord 30"; }
