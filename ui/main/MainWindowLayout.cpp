// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/Layout.h"

namespace {

using M = MainControl;

constexpr Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr QRgb red = 0xff0000;

constexpr LayoutRow label(ControlName name, int l, int t, int w, int h, const char* caption, int tag,
                          Qt::Alignment alignment = leftAligned)
{
    return {name, ControlKind::Label, l, t, w, h, caption, tag, 0, 0, alignment};
}

constexpr LayoutRow headerLabel(ControlName name, int l, int t, int w, int h, const char* caption, int tag)
{
    return {name, ControlKind::Label, l, t, w, h, caption, tag, 12, red, leftAligned};
}

constexpr LayoutRow link(ControlName name, int l, int t, int w, int h, const char* caption, const char* key,
                         bool hand, Qt::Alignment alignment = leftAligned)
{
    return {.name = name,
            .kind = ControlKind::HyperlinkLabel,
            .left = l,
            .top = t,
            .width = w,
            .height = h,
            .caption = caption,
            .alignment = alignment,
            .handCursor = hand,
            .link = key};
}

constexpr LayoutRow control(ControlName name, ControlKind kind, int l, int t, int w, int h,
                            const char* caption = "")
{
    return {name, kind, l, t, w, h, caption};
}

// The unit captions of calcium, zinc, vitamin B1 and vitamin B2 say mg: the data holds these in
// milligrams per 100 g, so "(g)" would misread them a thousandfold.
constexpr LayoutRow mainWindowControls[] = {
    {.name = M::超级列表框1,
     .kind = ControlKind::ReportList,
     .left = 368,
     .top = 88,
     .width = 376,
     .height = 352,
     .hidden = true},
    // These two links lie over a caption that begins with the same name: aligned so that their text
    // covers that name exactly.
    link(M::超级链接框12, 596, 286, 19, 24, "铁", "iron", true, Qt::AlignHCenter | Qt::AlignVCenter),
    link(M::超级链接框11, 562, 142, 49, 24, "维生素E", "vitaminE", true, rightAligned),
    link(M::超级链接框10, 408, 143, 32, 24, "热能", "energy", true),
    link(M::超级链接框9, 320, 458, 184, 24, nullptr, "forum", false),
    link(M::超级链接框8, 2, 460, 208, 24, nullptr, "home", false),
    control(M::按钮2, ControlKind::Button, 624, 456, 96, 32, "关于"),
    label(M::标签55, 660, 406, 72, 24, "", 52),
    label(M::标签54, 486, 407, 72, 24, "", 28),
    label(M::标签53, 660, 382, 72, 24, "", 51),
    label(M::标签52, 486, 383, 72, 24, "", 27),
    label(M::标签51, 660, 358, 72, 24, "", 50),
    label(M::标签50, 486, 359, 72, 24, "", 26),
    label(M::标签49, 660, 334, 72, 24, "", 49),
    label(M::标签48, 486, 335, 72, 24, "", 25),
    label(M::标签47, 660, 310, 72, 24, "", 48),
    label(M::标签46, 486, 311, 72, 24, "", 24),
    label(M::标签45, 660, 286, 72, 24, "", 47),
    label(M::标签44, 486, 287, 72, 24, "", 23),
    label(M::标签43, 660, 262, 72, 24, "", 46),
    label(M::标签42, 486, 263, 72, 24, "", 22),
    label(M::标签41, 660, 238, 72, 24, "", 45),
    label(M::标签40, 486, 239, 72, 24, "", 21),
    label(M::标签39, 660, 214, 72, 24, "", 44),
    label(M::标签38, 486, 215, 72, 24, "", 20),
    label(M::标签37, 660, 190, 72, 24, "", 43),
    label(M::标签36, 486, 191, 72, 24, "", 19),
    label(M::标签35, 660, 166, 72, 24, "", 42),
    label(M::标签34, 486, 167, 72, 24, "", 18),
    label(M::标签33, 660, 142, 72, 24, "", 41),
    label(M::标签32, 486, 143, 72, 24, "", 17),
    control(M::按钮1, ControlKind::Button, 256, 24, 64, 24, "查询"),
    control(M::列表框2, ControlKind::ListBox, 192, 78, 160, 360),
    link(M::超级链接框7, 595, 332, 23, 24, "锌", "zinc", true),
    label(M::标签24, 601, 330, 48, 29, "(mg)：", 37, rightAligned),
    link(M::超级链接框6, 595, 236, 23, 24, "钙", "calcium", true),
    label(M::标签16, 601, 233, 48, 29, "(mg)：", 33, rightAligned),
    link(M::超级链接框5, 385, 381, 62, 24, "维生素B2", "vitaminB2", true),
    label(M::标签25, 426, 378, 48, 29, "(mg)：", 15, rightAligned),
    link(M::超级链接框4, 384, 358, 62, 24, "维生素B1", "vitaminB1", true),
    label(M::标签13, 425, 355, 48, 29, "(mg)：", 14, rightAligned),
    link(M::超级链接框3, 408, 219, 32, 24, "脂肪", "fat", true),
    label(M::标签11, 424, 216, 48, 29, "(g)：", 8, rightAligned),
    link(M::超级链接框2, 398, 195, 48, 24, "蛋白质", "protein", true),
    label(M::标签9, 425, 192, 48, 29, "(g)：", 7, rightAligned),
    link(M::超级链接框1, 409, 167, 32, 24, "水份", "water", true),
    label(M::标签31, 425, 164, 48, 29, "(g)：", 6, rightAligned),
    label(M::标签30, 568, 406, 80, 24, "硒(mg)：", 40, rightAligned),
    label(M::标签29, 384, 405, 89, 24, "维生素PP(mg)：", 16, rightAligned),
    label(M::标签28, 568, 382, 80, 24, "磷(mg)：", 39, rightAligned),
    label(M::标签26, 568, 358, 80, 24, "铜(mg)：", 38, rightAligned),
    label(M::标签23, 376, 333, 97, 24, "视黄醇当量(ug)：", 13, rightAligned),
    label(M::标签22, 568, 310, 80, 24, "锰(mg)：", 36, rightAligned),
    label(M::标签21, 393, 309, 80, 24, "VA当量(ug)：", 12, rightAligned),
    label(M::标签20, 568, 286, 80, 24, "铁(mg)：", 35, rightAligned),
    label(M::标签19, 384, 285, 89, 24, "胡萝卜素(ug)：", 11, rightAligned),
    label(M::标签18, 568, 262, 80, 24, "镁(mg)：", 34, rightAligned),
    label(M::标签17, 393, 263, 80, 24, "纤维素(g)：", 10, rightAligned),
    label(M::标签15, 393, 239, 80, 24, "糖类(g)：", 9, rightAligned),
    label(M::标签14, 568, 214, 80, 24, "钠(mg)：", 32, rightAligned),
    label(M::标签12, 568, 190, 80, 24, "钾(mg)：", 31, rightAligned),
    label(M::标签10, 568, 166, 80, 24, "胆固醇(mg)：", 30, rightAligned),
    label(M::标签8, 568, 142, 80, 24, "维生素E(mg)：", 29, rightAligned),
    label(M::标签7, 440, 143, 33, 24, "(Kj)：", 5, rightAligned),
    headerLabel(M::标签6, 384, 115, 336, 24, "食部(g)：", 55),
    headerLabel(M::标签5, 384, 89, 336, 24, "食品种类：", 54),
    headerLabel(M::标签4, 384, 61, 336, 24, "食物名称：", 53),
    control(M::外部数据库1, ControlKind::DatabaseComponent, 288, 0, 24, 24),
    label(M::标签3, 358, -2, 136, 24, "营养素排行：", 4),
    control(M::组合框2, ControlKind::ComboBox, 549, 24, 147, 20),
    control(M::组合框1, ControlKind::ComboBox, 381, 24, 139, 20),
    label(M::标签1, 24, 0, 168, 24, "请输入食物名称:", 1),
    control(M::编辑框1, ControlKind::EditBox, 24, 24, 208, 24),
    {.name = M::列表框1,
     .kind = ControlKind::ListBox,
     .left = 26,
     .top = 79,
     .width = 144,
     .height = 360,
     .pointSize = 10.5},
    label(M::标签27, 29, 59, 80, 24, "食品种类:", 2),
    label(M::标签2, 196, 59, 56, 24, "食品名称:", 3),
    control(M::分组框1, ControlKind::GroupBox, 368, 128, 376, 312),
};

static_assert(std::size(mainWindowControls) == 77);

} // namespace

std::span<const LayoutRow> mainWindowLayout()
{
    return mainWindowControls;
}
