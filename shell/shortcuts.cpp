#include "shell/shortcuts.h"

#include <algorithm>
#include <cstdio>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "view/drawingview.h"

namespace {

constexpr int kFrame = ShortcutEntry::kTargetFrame;
constexpr int kView = ShortcutEntry::kTargetView;
// Keys a hot key can carry: virtual keys up to 0xFE and the three
// modifier bits (Alt, Ctrl, Shift).
constexpr int kMaxVirtualKey = 0xFE;
constexpr int kModifierBits = 0x7;
constexpr UINT kDocumentMenu = 129;

struct DefaultEntry {
    int category;
    int id;
    int command;
    int target;
    int flags;
    int modifiers;
    int key;
};

// The defaults, category after category in list order. Fixed entries
// carry the key the accelerator table, the system or the view implements;
// assignable ones carry none. Six entries once shared hot-key id 4411 and
// two shared 5614: each now has its own id (4411-4416, 5614-5615) so that
// each keeps its own key and reaches its own command.
constexpr DefaultEntry kDefaults[] = {
    // category 0
    {0, 0, 57600, kFrame, 0x1, 2, 0x4E},  // Ctrl+N
    {0, 1, 57601, kFrame, 0x1, 2, 0x4F},  // Ctrl+O
    {0, 2, 57602, kView, 0x1, 2, 0x73},  // Ctrl+F4
    {0, 3, 57603, kFrame, 0x1, 2, 0x53},  // Ctrl+S
    {0, 4, 57604, kView, 0x2, 0, 0},
    {0, 5, 57608, kView, 0x2, 0, 0},
    {0, 6, 32901, kView, 0x1, 2, 0x45},  // Ctrl+E
    {0, 7, 33083, kFrame, 0x2, 0, 0},
    {0, 20, 32999, kFrame, 0x2, 0, 0},
    {0, 21, 33000, kView, 0x2, 0, 0},
    {0, 22, 33001, kView, 0x2, 0, 0},
    {0, 40, 33050, kFrame, 0x2, 0, 0},
    {0, 41, 33051, kFrame, 0x2, 0, 0},
    {0, 42, 33052, kFrame, 0x2, 0, 0},
    {0, 60, 57607, kView, 0x1, 2, 0x50},  // Ctrl+P
    {0, 61, 57609, kView, 0x2, 0, 0},
    {0, 62, 57606, kFrame, 0x2, 0, 0},
    {0, 63, 32943, kView, 0x2, 0, 0},
    {0, 80, 32940, kView, 0x2, 0, 0},
    {0, 81, 57612, kView, 0x2, 0, 0},
    {0, 82, 32771, kView, 0x2, 0, 0},
    {0, 100, 57665, kFrame, 0x1, 1, 0x73},  // Alt+F4
    // category 1
    {1, 200, 57643, kView, 0x1, 2, 0x5A},  // Ctrl+Z
    {1, 201, 57644, kView, 0x1, 2, 0x59},  // Ctrl+Y
    {1, 202, 57635, kView, 0x1, 2, 0x58},  // Ctrl+X
    {1, 203, 57634, kView, 0x1, 2, 0x43},  // Ctrl+C
    {1, 204, 57637, kView, 0x1, 2, 0x56},  // Ctrl+V
    {1, 205, 57636, kView, 0x2, 0, 0},
    {1, 206, 57641, kView, 0x2, 0, 0},
    {1, 207, 32777, kView, 0x2, 0, 0},
    {1, 208, 32779, kView, 0x2, 0, 0},
    {1, 220, 57856, kView, 0x2, 0, 0},
    {1, 223, 57611, kFrame, 0x2, 0, 0},
    {1, 224, 57613, kFrame, 0x2, 0, 0},
    {1, 240, 2162, kFrame, 0x1, 2, 0x47},  // Ctrl+G
    {1, 241, 2163, kFrame, 0x1, 2, 0x55},  // Ctrl+U
    {1, 260, 5000, kView, 0x1, 2, 0x51},  // Ctrl+Q
    {1, 270, 32980, kView, 0x1, 2, 0x26},  // Ctrl+Up
    {1, 271, 32981, kView, 0x1, 2, 0x28},  // Ctrl+Down
    {1, 272, 32982, kView, 0x1, 2, 0x25},  // Ctrl+Left
    {1, 273, 32983, kView, 0x1, 2, 0x27},  // Ctrl+Right
    {1, 290, 33009, kView, 0x1, 1, 0x26},  // Alt+Up
    {1, 291, 33010, kView, 0x1, 1, 0x28},  // Alt+Down
    {1, 292, 33007, kView, 0x1, 1, 0x25},  // Alt+Left
    {1, 293, 33008, kView, 0x1, 1, 0x27},  // Alt+Right
    {1, 294, 32840, kView, 0x2, 0, 0},
    {1, 295, 32841, kView, 0x2, 0, 0},
    {1, 296, 622, kView, 0x2, 0, 0},
    {1, 297, 32880, kView, 0x2, 0, 0},
    {1, 298, 519, kView, 0x2, 0, 0},
    {1, 299, 32936, kView, 0x2, 0, 0},
    {1, 300, 624, kView, 0x2, 0, 0},
    // category 2
    {2, 1000, 32869, kView, 0x1, 0, 0x75},  // F6
    {2, 1001, 32867, kFrame, 0x1, 0, 0x78},  // F9
    {2, 1050, 32859, kView, 0x2, 0, 0},
    {2, 1060, 32868, kView, 0x2, 0, 0},
    {2, 1070, 32870, kView, 0x2, 0, 0},
    {2, 1071, 32871, kView, 0x2, 0, 0},
    {2, 1072, 32911, kView, 0x2, 0, 0},
    {2, 1073, 32872, kView, 0x2, 0, 0},
    {2, 1074, 32925, kView, 0x2, 0, 0},
    {2, 1075, 32919, kView, 0x2, 0, 0},
    {2, 1076, 32921, kView, 0x2, 0, 0},
    {2, 1077, 32922, kView, 0x2, 0, 0},
    {2, 1078, 32923, kView, 0x2, 0, 0},
    {2, 1079, 32924, kView, 0x2, 0, 0},
    {2, 1090, 33004, kView, 0x2, 0, 0},
    {2, 1091, 32873, kView, 0x2, 0, 0},
    {2, 1092, 33003, kView, 0x2, 0, 0},
    {2, 1093, 32876, kView, 0x1, 0, 0x74},  // F5
    {2, 1094, 32916, kView, 0x1, 0, 0x73},  // F4
    {2, 1095, 32917, kView, 0x1, 0, 0x76},  // F7
    {2, 1096, 32920, kView, 0x1, 2, 0x74},  // Ctrl+F5
    {2, 1097, 32912, kView, 0x2, 0, 0},
    // category 3
    {3, 1200, 32852, kView, 0x2, 0, 0},
    {3, 1201, 32851, kView, 0x1, 2, 0x72},  // Ctrl+F3
    {3, 1202, 32914, kView, 0x2, 0, 0},
    {3, 1203, 32915, kView, 0x2, 0, 0},
    {3, 1204, 32934, kView, 0x2, 0, 0},
    {3, 1220, 32860, kView, 0x2, 0, 0},
    {3, 1221, 32866, kView, 0x2, 0, 0},
    {3, 1230, 32861, kView, 0x1, 0, 0x79},  // F10
    {3, 1231, 32863, kView, 0x1, 0, 0x7A},  // F11
    {3, 1232, 32865, kView, 0x1, 0, 0x7B},  // F12
    {3, 1250, 32964, kView, 0x1, 3, 0x4C},  // Ctrl+Alt+L
    {3, 1251, 32962, kView, 0x1, 3, 0x6B},  // Ctrl+Alt+Num+
    {3, 1252, 32963, kView, 0x1, 3, 0x6D},  // Ctrl+Alt+Num-
    // category 4
    {4, 1400, 32849, kView, 0x2, 0, 0},
    {4, 1401, 32850, kView, 0x2, 0, 0},
    {4, 1402, 32842, kView, 0x2, 0, 0},
    {4, 1403, 32853, kView, 0x2, 0, 0},
    {4, 1404, 32845, kView, 0x2, 0, 0},
    {4, 1405, 32843, kView, 0x2, 0, 0},
    {4, 1406, 32855, kView, 0x2, 0, 0},
    {4, 1407, 32856, kView, 0x2, 0, 0},
    {4, 1408, 32857, kView, 0x2, 0, 0},
    {4, 1409, 32844, kView, 0x2, 0, 0},
    {4, 1410, 32846, kView, 0x2, 0, 0},
    {4, 1411, 32858, kView, 0x2, 0, 0},
    {4, 1412, 32854, kView, 0x2, 0, 0},
    {4, 1413, 32847, kView, 0x2, 0, 0},
    {4, 1414, 32848, kView, 0x2, 0, 0},
    {4, 1415, 33063, kView, 0x2, 0, 0},
    {4, 1416, 33064, kView, 0x2, 0, 0},
    {4, 1417, 33065, kView, 0x2, 0, 0},
    {4, 1418, 33066, kView, 0x2, 0, 0},
    {4, 1419, 33068, kView, 0x2, 0, 0},
    {4, 1420, 33071, kView, 0x2, 0, 0},
    {4, 1421, 33069, kView, 0x2, 0, 0},
    {4, 1422, 33070, kView, 0x2, 0, 0},
    {4, 1423, 33067, kView, 0x2, 0, 0},
    // category 5
    {5, 1600, 32926, kView, 0x2, 0, 0},
    {5, 1601, 32927, kView, 0x2, 0, 0},
    {5, 1620, 5050, kView, 0x2, 0, 0},
    {5, 1630, 32928, kView, 0x2, 0, 0},
    {5, 1631, 32957, kView, 0x2, 0, 0},
    {5, 1632, 32968, kView, 0x2, 0, 0},
    {5, 1633, 32954, kView, 0x1, 0, 0x77},  // F8
    {5, 1634, 33022, kView, 0x1, 4, 0x77},  // Shift+F8
    {5, 1635, 33002, kView, 0x1, 2, 0x77},  // Ctrl+F8
    {5, 1650, 32910, kView, 0x2, 0, 0},
    {5, 1651, 32953, kView, 0x2, 0, 0},
    {5, 1652, 32998, kView, 0x2, 0, 0},
    {5, 1653, 33021, kView, 0x2, 0, 0},
    {5, 1654, 33073, kView, 0x2, 0, 0},
    {5, 1670, 5039, kView, 0x1, 1, 0x31},  // Alt+1
    {5, 1671, 5040, kView, 0x1, 1, 0x32},  // Alt+2
    {5, 1672, 5066, kView, 0x1, 1, 0x33},  // Alt+3
    {5, 1673, 5038, kView, 0x1, 1, 0x34},  // Alt+4
    {5, 1674, 5041, kView, 0x1, 1, 0x35},  // Alt+5
    {5, 1675, 5042, kView, 0x1, 1, 0x36},  // Alt+6
    {5, 1676, 5043, kView, 0x1, 1, 0x37},  // Alt+7
    // category 6
    {6, 1800, 5046, kView, 0x2, 0, 0},
    {6, 1801, 32878, kView, 0x2, 0, 0},
    {6, 1802, 5103, kView, 0x2, 0, 0},
    {6, 1803, 5105, kView, 0x2, 0, 0},
    {6, 1820, 5047, kView, 0x2, 0, 0},
    {6, 1821, 32879, kView, 0x2, 0, 0},
    {6, 1822, 5104, kView, 0x2, 0, 0},
    {6, 1823, 5106, kView, 0x2, 0, 0},
    {6, 1840, 5107, kView, 0x2, 0, 0},
    {6, 1841, 5108, kView, 0x2, 0, 0},
    {6, 1860, 32941, kView, 0x2, 0, 0},
    {6, 1861, 32950, kView, 0x2, 0, 0},
    // category 7
    {7, 2000, 32903, kView, 0x2, 0, 0},
    {7, 2001, 32904, kView, 0x2, 0, 0},
    {7, 2020, 32905, kView, 0x2, 0, 0},
    {7, 2040, 32945, kView, 0x2, 0, 0},
    {7, 2041, 32946, kView, 0x2, 0, 0},
    {7, 2042, 32947, kView, 0x2, 0, 0},
    {7, 2060, 32948, kView, 0x2, 0, 0},
    {7, 2080, 32908, kView, 0x2, 0, 0},
    {7, 2081, 32909, kView, 0x2, 0, 0},
    // category 8
    {8, 2200, 32781, kView, 0x1, 2, 0x4D},  // Ctrl+M
    {8, 2201, 32792, kView, 0x2, 0, 0},
    {8, 2220, 57642, kView, 0x1, 2, 0x41},  // Ctrl+A
    {8, 2221, 32956, kView, 0x2, 0, 0},
    {8, 2240, 32902, kView, 0x1, 0, 0x2E},  // Del
    {8, 2241, 32929, kView, 0x2, 0, 0},
    {8, 2242, 32931, kView, 0x2, 0, 0},
    {8, 2243, 32932, kView, 0x2, 0, 0},
    {8, 2244, 32933, kView, 0x2, 0, 0},
    {8, 2260, 32935, kView, 0x2, 0, 0},
    {8, 2261, 32937, kView, 0x2, 0, 0},
    {8, 2262, 3566, kView, 0x2, 0, 0},
    {8, 2263, 4366, kView, 0x2, 0, 0},
    {8, 2280, 33011, kView, 0x2, 0, 0},
    {8, 2281, 33012, kView, 0x2, 0, 0},
    {8, 2282, 33013, kView, 0x2, 0, 0},
    // category 9
    {9, 3000, 33005, kView, 0x2, 0, 0},
    {9, 3001, 33006, kView, 0x2, 0, 0},
    {9, 3020, 32874, kView, 0x2, 0, 0},
    {9, 3021, 32918, kView, 0x2, 0, 0},
    {9, 3022, 32938, kView, 0x2, 0, 0},
    {9, 3023, 32955, kView, 0x2, 0, 0},
    {9, 3040, 32959, kView, 0x1, 3, 0x57},  // Ctrl+Alt+W
    {9, 3041, 32960, kView, 0x1, 3, 0x42},  // Ctrl+Alt+B
    {9, 3042, 32961, kView, 0x1, 3, 0x47},  // Ctrl+Alt+G
    {9, 3060, 32958, kView, 0x1, 0, 0x72},  // F3
    {9, 3070, 33023, kView, 0x2, 0, 0},
    {9, 3080, 32939, kView, 0x2, 0, 0},
    {9, 3081, 32944, kView, 0x2, 0, 0},
    {9, 3082, 4226, kView, 0x2, 0, 0},
    {9, 3100, 32951, kView, 0x2, 0, 0},
    {9, 3110, 5109, kView, 0x2, 0, 0},
    {9, 3120, 5110, kView, 0x2, 0, 0},
    {9, 3130, 5112, kView, 0x2, 0, 0},
    {9, 3140, 33138, kView, 0x2, 0, 0},
    // category 10
    {10, 3301, 57650, kFrame, 0x2, 0, 0},
    {10, 3302, 57651, kFrame, 0x2, 0, 0},
    {10, 3303, 57649, kFrame, 0x2, 0, 0},
    // category 11
    {11, 3521, 57613, kFrame, 0x2, 0, 0},
    {11, 3560, 57664, kView, 0x2, 0, 0},
    // category 12
    {12, 3800, 600, kView, 0x2, 0, 0},
    {12, 3801, 601, kView, 0x2, 0, 0},
    {12, 3802, 609, kView, 0x2, 0, 0},
    {12, 3803, 603, kView, 0x2, 0, 0},
    {12, 3804, 602, kView, 0x2, 0, 0},
    {12, 3805, 604, kView, 0x2, 0, 0},
    {12, 3806, 606, kView, 0x2, 0, 0},
    {12, 3807, 607, kView, 0x2, 0, 0},
    {12, 3808, 608, kView, 0x2, 0, 0},
    {12, 3809, 605, kView, 0x2, 0, 0},
    {12, 3810, 623, kView, 0x2, 0, 0},
    {12, 3811, 32875, kView, 0x2, 0, 0},
    {12, 3900, 643, kView, 0x2, 0, 0},
    {12, 3901, 644, kView, 0x2, 0, 0},
    {12, 3902, 645, kView, 0x2, 0, 0},
    {12, 3903, 646, kView, 0x2, 0, 0},
    {12, 3904, 647, kView, 0x2, 0, 0},
    {12, 3905, 648, kView, 0x2, 0, 0},
    {12, 3906, 649, kView, 0x2, 0, 0},
    {12, 3907, 652, kView, 0x2, 0, 0},
    {12, 3908, 658, kView, 0x2, 0, 0},
    {12, 3909, 659, kView, 0x2, 0, 0},
    {12, 3910, 653, kView, 0x2, 0, 0},
    {12, 3911, 654, kView, 0x2, 0, 0},
    {12, 3912, 660, kView, 0x2, 0, 0},
    {12, 3913, 655, kView, 0x2, 0, 0},
    {12, 3914, 656, kView, 0x2, 0, 0},
    {12, 3915, 33086, kView, 0x2, 0, 0},
    // category 13
    {13, 4200, 32812, kView, 0x2, 0, 0},
    {13, 4201, 32814, kView, 0x2, 0, 0},
    {13, 4202, 32816, kView, 0x2, 0, 0},
    {13, 4203, 32818, kView, 0x2, 0, 0},
    {13, 4204, 32820, kView, 0x1, 0, 0x71},  // F2
    {13, 4205, 32822, kView, 0x2, 0, 0},
    {13, 4206, 32824, kView, 0x2, 0, 0},
    {13, 4207, 32825, kView, 0x2, 0, 0},
    {13, 4208, 32826, kView, 0x2, 0, 0},
    {13, 4209, 32827, kView, 0x2, 0, 0},
    {13, 4210, 32862, kView, 0x2, 0, 0},
    {13, 4211, 32864, kView, 0x2, 0, 0},
    {13, 4220, 32984, kView, 0x4001, 0, 0x5A},  // Z (single key)
    {13, 4221, 32985, kView, 0x1, 4, 0x5A},  // Shift+Z
    // category 14
    {14, 4400, 32969, kView, 0x2, 0, 0},
    {14, 4401, 32970, kView, 0x2, 0, 0},
    {14, 4402, 32971, kView, 0x2, 0, 0},
    {14, 4403, 32972, kView, 0x2, 0, 0},
    {14, 4404, 32973, kView, 0x2, 0, 0},
    {14, 4405, 32974, kView, 0x2, 0, 0},
    {14, 4406, 32975, kView, 0x2, 0, 0},
    {14, 4407, 32976, kView, 0x2, 0, 0},
    {14, 4408, 32977, kView, 0x2, 0, 0},
    {14, 4409, 32979, kView, 0x4001, 0, 0x53},  // S (single key)
    {14, 4410, 32978, kView, 0x2, 0, 0},
    {14, 4411, 33077, kView, 0x2, 0, 0},
    {14, 4412, 33118, kView, 0x2, 0, 0},
    {14, 4413, 33119, kView, 0x2, 0, 0},
    {14, 4414, 33120, kView, 0x2, 0, 0},
    {14, 4415, 33121, kView, 0x2, 0, 0},
    {14, 4416, 33131, kView, 0x2, 0, 0},
    {14, 4500, 33024, kView, 0x2, 0, 0},
    {14, 4501, 33025, kView, 0x2, 0, 0},
    {14, 4502, 33028, kView, 0x2, 0, 0},
    {14, 4503, 33029, kView, 0x2, 0, 0},
    {14, 4504, 33032, kView, 0x2, 0, 0},
    {14, 4505, 33033, kView, 0x2, 0, 0},
    {14, 4506, 33034, kView, 0x2, 0, 0},
    {14, 4507, 33035, kView, 0x2, 0, 0},
    {14, 4508, 33039, kView, 0x2, 0, 0},
    {14, 4509, 33040, kView, 0x2, 0, 0},
    {14, 4510, 33084, kView, 0x2, 0, 0},
    {14, 4511, 33085, kView, 0x2, 0, 0},
    // category 15
    {15, 4800, 5002, kView, 0x1, 4, 0x21},  // Shift+PgUp
    {15, 4801, 5004, kView, 0x1, 4, 0x22},  // Shift+PgDn
    {15, 4802, 5006, kView, 0x1, 2, 0x21},  // Ctrl+PgUp
    {15, 4803, 5008, kView, 0x1, 2, 0x22},  // Ctrl+PgDn
    {15, 4804, 5009, kView, 0x2, 0, 0},
    {15, 4805, 5010, kView, 0x2, 0, 0},
    {15, 4806, 5011, kView, 0x2, 0, 0},
    // category 16
    {16, 5000, 32986, kView, 0x2, 0, 0},
    {16, 5001, 32987, kView, 0x2, 0, 0},
    {16, 5002, 32988, kView, 0x2, 0, 0},
    {16, 5003, 32989, kView, 0x2, 0, 0},
    {16, 5004, 32990, kView, 0x2, 0, 0},
    {16, 5005, 32991, kView, 0x2, 0, 0},
    {16, 5006, 32992, kView, 0x2, 0, 0},
    {16, 5020, 32993, kView, 0x2, 0, 0},
    {16, 5021, 32994, kView, 0x2, 0, 0},
    {16, 5022, 32995, kView, 0x2, 0, 0},
    {16, 5040, 32996, kView, 0x2, 0, 0},
    {16, 5041, 32997, kView, 0x2, 0, 0},
    {16, 5042, 33014, kView, 0x2, 0, 0},
    {16, 5043, 33015, kView, 0x2, 0, 0},
    {16, 5044, 33016, kView, 0x2, 0, 0},
    {16, 5045, 33017, kView, 0x2, 0, 0},
    {16, 5046, 33018, kView, 0x2, 0, 0},
    {16, 5047, 33019, kView, 0x2, 0, 0},
    // category 17
    {17, 5300, 5054, kView, 0x2, 0, 0},
    {17, 5301, 5055, kView, 0x2, 0, 0},
    {17, 5302, 5056, kView, 0x2, 0, 0},
    {17, 5320, 5057, kView, 0x2, 0, 0},
    {17, 5330, 5062, kView, 0x2, 0, 0},
    {17, 5340, 5063, kView, 0x2, 0, 0},
    {17, 5341, 5064, kView, 0x2, 0, 0},
    {17, 5342, 5058, kView, 0x2, 0, 0},
    {17, 5343, 5059, kView, 0x2, 0, 0},
    {17, 5344, 5060, kView, 0x2, 0, 0},
    {17, 5345, 5061, kView, 0x2, 0, 0},
    // category 18
    {18, 5600, 628, kView, 0x2, 0, 0},
    {18, 5601, 641, kView, 0x1, 0, 0x24},  // Home
    {18, 5602, 32883, kView, 0x1, 0, 0x23},  // End
    {18, 5603, 32896, kView, 0x4001, 0, 0x25},  // Left (single key)
    {18, 5604, 32895, kView, 0x4001, 0, 0x27},  // Right (single key)
    {18, 5605, 32885, kView, 0x4001, 0, 0x26},  // Up (single key)
    {18, 5606, 32897, kView, 0x4001, 0, 0x28},  // Down (single key)
    {18, 5607, 32898, kView, 0x1, 0, 0xBB},  // =
    {18, 5608, 32900, kView, 0x1, 0, 0xBD},  // -
    {18, 5609, 32899, kView, 0x2, 0, 0},
    {18, 5610, 32890, kView, 0x2, 0, 0},
    {18, 5611, 32891, kView, 0x1, 0, 0x21},  // PgUp
    {18, 5612, 32892, kView, 0x1, 0, 0x22},  // PgDn
    {18, 5613, 32893, kView, 0x2, 0, 0},
    {18, 5614, 32894, kView, 0x2, 0, 0},
    {18, 5615, 33027, kView, 0x2, 0, 0},
    // category 19
    {19, 5900, 32965, kView, 0x2, 0, 0},
    {19, 5901, 32966, kView, 0x2, 0, 0},
    {19, 5902, 32967, kView, 0x2, 0, 0},
    {19, 5903, 33041, kView, 0x2, 0, 0},
    {19, 5904, 33042, kView, 0x2, 0, 0},
    {19, 5905, 33043, kView, 0x2, 0, 0},
    {19, 5906, 33044, kView, 0x2, 0, 0},
};

// English names when the menu or the string table has none.
constexpr const char* kFallbackNames[CShortcutTable::kCategoryCount] = {
    "File",  "Edit",         "View",       "Layout",       "Draw",          "Pattern",        "Lib",
    "Image", "Modify",       "Set",        "Window",       "Help",          "Punch",          "Zoom",
    "Machine Code", "Object Sort", "Object Layout", "Object Operate", "Browse", "Input Method"};
// The toolbar titles of categories 12 to 19.
constexpr UINT kToolbarTitles[] = {112, 110, 117, 3805, 3804, 4349, 113, 116};
constexpr int kMenuCategories = 12;

bool IsAssignable(const ShortcutEntry& e) { return (e.nFlags & ShortcutEntry::kAssignable) != 0; }
bool IsRegistered(const ShortcutEntry& e) { return (e.nFlags & ShortcutEntry::kRegistered) != 0; }

// Bit 14 follows whether exactly one of modifiers and key is set.
void MarkSingleKey(ShortcutEntry& e) {
    const bool single = (e.nModifiers != 0) != (e.nKey != 0);
    e.nFlags = single ? (e.nFlags | ShortcutEntry::kSingleKey) : (e.nFlags & ~ShortcutEntry::kSingleKey);
}

CString ProfileKey(const char* stem, int id) {
    char key[40];
    std::snprintf(key, sizeof key, "%s[%d]", stem, id);
    return CString(key);
}

}  // namespace

CString CShortcutCategory::GetName() const {
    if (nCode < 0 || nCode >= CShortcutTable::kCategoryCount) return CString();
    CString name;
    if (nCode < kMenuCategories) {
        CMenu menu;
        if (menu.LoadMenu(kDocumentMenu) && nCode < menu.GetMenuItemCount()) {
            menu.GetMenuString(static_cast<UINT>(nCode), name, MF_BYPOSITION);
            StripAccelerator(name);
            RemoveMnemonic(name);
        }
    } else {
        name = LoadResString(kToolbarTitles[nCode - kMenuCategories], 0);
    }
    return name.IsEmpty() ? CString(kFallbackNames[nCode]) : name;
}

CShortcutTable::CShortcutTable(std::vector<ShortcutEntry>* entries)
    : m_pEntries(entries ? entries : &m_ownEntries) {
    if (m_pEntries->empty()) {
        InstallDefaults();
        return;
    }
    // Entries that were there before the table: one run, category 0.
    for (int& first : m_firstOfCategory) first = static_cast<int>(m_pEntries->size());
    m_firstOfCategory[0] = 0;
}

CShortcutTable::~CShortcutTable() { UnregisterAll(); }

void CShortcutTable::InstallDefaults() {
    std::vector<ShortcutEntry>& list = *m_pEntries;
    list.clear();
    int category = 0;
    m_firstOfCategory[0] = 0;
    for (const DefaultEntry& d : kDefaults) {
        while (category < d.category) m_firstOfCategory[++category] = static_cast<int>(list.size());
        ShortcutEntry e{d.id, d.command, d.target, d.flags, d.modifiers, d.key};
        // A fixed entry keeps only its registration bit and so is listed
        // but never acts; an assignable one starts unregistered.
        if (IsShortcutEntryValid(e)) {
            if (e.nFlags & ShortcutEntry::kFixed) e.nFlags &= ShortcutEntry::kRegistered;
            if (e.nFlags & ShortcutEntry::kAssignable) e.nFlags &= ~ShortcutEntry::kRegistered;
        }
        list.push_back(e);
    }
    while (category < kCategoryCount) m_firstOfCategory[++category] = static_cast<int>(list.size());
}

void CShortcutTable::CopyFrom(const CShortcutTable& other) {
    if (&other == this) return;
    m_pWnd = other.m_pWnd;
    m_bZoomAtCursor = other.m_bZoomAtCursor;
    *m_pEntries = *other.m_pEntries;
    for (int i = 0; i <= kCategoryCount; ++i) m_firstOfCategory[i] = other.m_firstOfCategory[i];
}

CShortcutCategory CShortcutTable::GetCategory(int code) const {
    CShortcutCategory c;
    c.nCode = code;
    if (code < 0 || code >= kCategoryCount) return c;
    // The list may have been changed behind the table: clamp to its size.
    const int size = static_cast<int>(m_pEntries->size());
    const int first = std::min(m_firstOfCategory[code], size);
    const int end = std::min(m_firstOfCategory[code + 1], size);
    c.nFirst = first;
    c.nCount = end > first ? end - first : 0;
    return c;
}

int CShortcutTable::RegisterEntry(CWnd* pWnd, ShortcutEntry& e) {
    if (!IsAssignable(e) || !IsShortcutEntryValid(e) || !pWnd) return 0;
    if (IsRegistered(e) && m_pWnd && UnregisterHotKey(m_pWnd, e.nHotKeyId)) e.nFlags &= ~ShortcutEntry::kRegistered;
    MarkSingleKey(e);
    if (e.nModifiers == 0 || e.nKey == 0) return 0;
    if (RegisterHotKey(pWnd, e.nHotKeyId, static_cast<UINT>(e.nModifiers), static_cast<UINT>(e.nKey)))
        e.nFlags |= ShortcutEntry::kRegistered;
    return 1;
}

int CShortcutTable::RegisterAll(CWnd* pWnd) {
    if (IsEmpty() || !pWnd) return 0;
    for (ShortcutEntry& e : *m_pEntries) RegisterEntry(pWnd, e);
    m_pWnd = pWnd;
    return 1;
}

int CShortcutTable::UnregisterEntry(ShortcutEntry& e) {
    if (!IsAssignable(e) || !IsRegistered(e) || !IsShortcutEntryValid(e) || !m_pWnd) return 0;
    if (!UnregisterHotKey(m_pWnd, e.nHotKeyId)) return 0;
    e.nFlags &= ~ShortcutEntry::kRegistered;
    return 1;
}

int CShortcutTable::UnregisterAll() {
    int any = 0;
    if (m_pWnd) {
        for (ShortcutEntry& e : *m_pEntries) {
            if (!IsRegistered(e) || !IsAssignable(e) || !IsShortcutEntryValid(e)) continue;
            any = 1;
            if (UnregisterHotKey(m_pWnd, e.nHotKeyId)) e.nFlags &= ~ShortcutEntry::kRegistered;
        }
    }
    m_pWnd = nullptr;
    return any;
}

ShortcutEntry* CShortcutTable::FindById(int id, int usableOnly, int requiredFlags) {
    for (ShortcutEntry& e : *m_pEntries) {
        if (e.nHotKeyId != id || (e.nFlags & requiredFlags) != requiredFlags) continue;
        if (usableOnly && !IsShortcutEntryValid(e)) continue;
        return &e;
    }
    return nullptr;
}

ShortcutEntry* CShortcutTable::FindByKeys(int modifiers, int key) {
    for (ShortcutEntry& e : *m_pEntries)
        if (e.nModifiers == modifiers && e.nKey == key) return &e;
    return nullptr;
}

void CShortcutTable::LoadProfile(CProfileAccess& profile) {
    m_bZoomAtCursor = profile.GetProfileIntText(kSection, "m_bZoomAtCursor", m_bZoomAtCursor) != 0 ? 1 : 0;
    for (ShortcutEntry& e : *m_pEntries) {
        if (!IsAssignable(e)) continue;
        const int modifiers = profile.GetProfileIntText(kSection, ProfileKey("fuModifiers", e.nHotKeyId), e.nModifiers);
        const int key = profile.GetProfileIntText(kSection, ProfileKey("uVirtKey", e.nHotKeyId), e.nKey);
        // A value no key press can give (edited by hand) leaves the entry
        // without a key.
        const bool valid = (modifiers & ~kModifierBits) == 0 && key >= 0 && key <= kMaxVirtualKey;
        e.nModifiers = valid ? modifiers : 0;
        e.nKey = valid ? key : 0;
        MarkSingleKey(e);
    }
}

void CShortcutTable::SaveProfile(CProfileAccess& profile) const {
    profile.WriteProfileIntText(kSection, "m_bZoomAtCursor", m_bZoomAtCursor);
    for (const ShortcutEntry& e : *m_pEntries) {
        if (!IsAssignable(e)) continue;
        profile.WriteProfileIntText(kSection, ProfileKey("fuModifiers", e.nHotKeyId), e.nModifiers);
        profile.WriteProfileIntText(kSection, ProfileKey("uVirtKey", e.nHotKeyId), e.nKey);
    }
}

// ---------------------------------------------------------------- frame

CShortcutTable& CMainFrame::GetShortcutTable() {
    if (!m_pShortcutTable) m_pShortcutTable = std::make_unique<CShortcutTable>(&m_shortcuts);
    return *m_pShortcutTable;
}

void CMainFrame::UnregisterShortcuts() {
    if (m_pShortcutTable) m_pShortcutTable->UnregisterAll();
}

void CMainFrame::OnHotKey(int id, UINT, UINT) {
    if (::GetCapture()) return;
    const ShortcutEntry* e = GetShortcutTable().FindById(id, 1, 0);
    // A key no entry takes is dropped: no key press is ever made up for
    // another program.
    if (!e || CWnd::GetForegroundWindow() != this) return;
    const UINT command = static_cast<UINT>(e->nCommand);
    if (e->nTarget == ShortcutEntry::kTargetView) {
        if (CDrawingView* view = GetActiveDrawingView()) view->SendMessage(WM_COMMAND, command);
        return;
    }
    SendMessage(WM_COMMAND, command);
}
