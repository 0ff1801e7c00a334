#include "Layout.h"

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr QRgb Red = 0xff0000;

constexpr ControlSpec label(const char* name, int l, int t, int w, int h, const char* caption, int tag,
                            Qt::Alignment alignment = Left)
{
    return {name, ControlKind::Label, l, t, w, h, caption, tag, 0, 0, alignment};
}

constexpr ControlSpec headerLabel(const char* name, int l, int t, int w, int h, const char* caption, int tag)
{
    return {name, ControlKind::Label, l, t, w, h, caption, tag, 12, Red, Left};
}

constexpr ControlSpec link(const char* name, int l, int t, int w, int h, const char* caption, const char* key,
                           bool hand, Qt::Alignment alignment = Left)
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

constexpr ControlSpec control(const char* name, ControlKind kind, int l, int t, int w, int h,
                              const char* caption = "")
{
    return {name, kind, l, t, w, h, caption};
}

// The unit captions of calcium, zinc, vitamin B1 and vitamin B2 say mg: the data holds these in
// milligrams per 100 g, so "(g)" would misread them a thousandfold.
constexpr ControlSpec MainWindowControls[] = {
    {.name = "超级列表框1",
     .kind = ControlKind::ReportList,
     .left = 368,
     .top = 88,
     .width = 376,
     .height = 352,
     .hidden = true},
    // These two links lie over a caption that begins with the same name: aligned so that their text
    // covers that name exactly.
    link("超级链接框12", 596, 286, 19, 24, "铁", "iron", true, Qt::AlignHCenter | Qt::AlignVCenter),
    link("超级链接框11", 562, 142, 49, 24, "维生素E", "vitaminE", true, Right),
    link("超级链接框10", 408, 143, 32, 24, "热能", "energy", true),
    link("超级链接框9", 320, 458, 184, 24, nullptr, "forum", false),
    link("超级链接框8", 2, 460, 208, 24, nullptr, "home", false),
    control("按钮2", ControlKind::Button, 624, 456, 96, 32, "关于"),
    label("标签55", 660, 406, 72, 24, "", 52),
    label("标签54", 486, 407, 72, 24, "", 28),
    label("标签53", 660, 382, 72, 24, "", 51),
    label("标签52", 486, 383, 72, 24, "", 27),
    label("标签51", 660, 358, 72, 24, "", 50),
    label("标签50", 486, 359, 72, 24, "", 26),
    label("标签49", 660, 334, 72, 24, "", 49),
    label("标签48", 486, 335, 72, 24, "", 25),
    label("标签47", 660, 310, 72, 24, "", 48),
    label("标签46", 486, 311, 72, 24, "", 24),
    label("标签45", 660, 286, 72, 24, "", 47),
    label("标签44", 486, 287, 72, 24, "", 23),
    label("标签43", 660, 262, 72, 24, "", 46),
    label("标签42", 486, 263, 72, 24, "", 22),
    label("标签41", 660, 238, 72, 24, "", 45),
    label("标签40", 486, 239, 72, 24, "", 21),
    label("标签39", 660, 214, 72, 24, "", 44),
    label("标签38", 486, 215, 72, 24, "", 20),
    label("标签37", 660, 190, 72, 24, "", 43),
    label("标签36", 486, 191, 72, 24, "", 19),
    label("标签35", 660, 166, 72, 24, "", 42),
    label("标签34", 486, 167, 72, 24, "", 18),
    label("标签33", 660, 142, 72, 24, "", 41),
    label("标签32", 486, 143, 72, 24, "", 17),
    control("按钮1", ControlKind::Button, 256, 24, 64, 24, "查询"),
    control("列表框2", ControlKind::ListBox, 192, 78, 160, 360),
    link("超级链接框7", 595, 332, 23, 24, "锌", "zinc", true),
    label("标签24", 601, 330, 48, 29, "(mg)：", 37, Right),
    link("超级链接框6", 595, 236, 23, 24, "钙", "calcium", true),
    label("标签16", 601, 233, 48, 29, "(mg)：", 33, Right),
    link("超级链接框5", 385, 381, 62, 24, "维生素B2", "vitaminB2", true),
    label("标签25", 426, 378, 48, 29, "(mg)：", 15, Right),
    link("超级链接框4", 384, 358, 62, 24, "维生素B1", "vitaminB1", true),
    label("标签13", 425, 355, 48, 29, "(mg)：", 14, Right),
    link("超级链接框3", 408, 219, 32, 24, "脂肪", "fat", true),
    label("标签11", 424, 216, 48, 29, "(g)：", 8, Right),
    link("超级链接框2", 398, 195, 48, 24, "蛋白质", "protein", true),
    label("标签9", 425, 192, 48, 29, "(g)：", 7, Right),
    link("超级链接框1", 409, 167, 32, 24, "水份", "water", true),
    label("标签31", 425, 164, 48, 29, "(g)：", 6, Right),
    label("标签30", 568, 406, 80, 24, "硒(mg)：", 40, Right),
    label("标签29", 384, 405, 89, 24, "维生素PP(mg)：", 16, Right),
    label("标签28", 568, 382, 80, 24, "磷(mg)：", 39, Right),
    label("标签26", 568, 358, 80, 24, "铜(mg)：", 38, Right),
    label("标签23", 376, 333, 97, 24, "视黄醇当量(ug)：", 13, Right),
    label("标签22", 568, 310, 80, 24, "锰(mg)：", 36, Right),
    label("标签21", 393, 309, 80, 24, "VA当量(ug)：", 12, Right),
    label("标签20", 568, 286, 80, 24, "铁(mg)：", 35, Right),
    label("标签19", 384, 285, 89, 24, "胡萝卜素(ug)：", 11, Right),
    label("标签18", 568, 262, 80, 24, "镁(mg)：", 34, Right),
    label("标签17", 393, 263, 80, 24, "纤维素(g)：", 10, Right),
    label("标签15", 393, 239, 80, 24, "糖类(g)：", 9, Right),
    label("标签14", 568, 214, 80, 24, "钠(mg)：", 32, Right),
    label("标签12", 568, 190, 80, 24, "钾(mg)：", 31, Right),
    label("标签10", 568, 166, 80, 24, "胆固醇(mg)：", 30, Right),
    label("标签8", 568, 142, 80, 24, "维生素E(mg)：", 29, Right),
    label("标签7", 440, 143, 33, 24, "(Kj)：", 5, Right),
    headerLabel("标签6", 384, 115, 336, 24, "食部(g)：", 55),
    headerLabel("标签5", 384, 89, 336, 24, "食品种类：", 54),
    headerLabel("标签4", 384, 61, 336, 24, "食物名称：", 53),
    control("外部数据库1", ControlKind::DatabaseComponent, 288, 0, 24, 24),
    label("标签3", 358, -2, 136, 24, "营养素排行：", 4),
    control("组合框2", ControlKind::ComboBox, 549, 24, 147, 20),
    control("组合框1", ControlKind::ComboBox, 381, 24, 139, 20),
    label("标签1", 24, 0, 168, 24, "请输入食物名称:", 1),
    control("编辑框1", ControlKind::EditBox, 24, 24, 208, 24),
    {.name = "列表框1",
     .kind = ControlKind::ListBox,
     .left = 26,
     .top = 79,
     .width = 144,
     .height = 360,
     .pointSize = 10.5},
    label("标签27", 29, 59, 80, 24, "食品种类:", 2),
    label("标签2", 196, 59, 56, 24, "食品名称:", 3),
    control("分组框1", ControlKind::GroupBox, 368, 128, 376, 312),
};

static_assert(std::size(MainWindowControls) == 77);

} // namespace

std::span<const ControlSpec> mainWindowLayout()
{
    return MainWindowControls;
}
