// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The object name of one control of a window layout. Names exist only as the constants of
/// MainControl and AboutControl below, so a misspelt name fails to compile.
class ControlName
{
public:
    /// No control; for containers and test tables that need a default value.
    constexpr ControlName() = default;

    constexpr const char* utf8() const { return m_utf8; }
    QString toString() const { return QString::fromUtf8(m_utf8); }

private:
    friend struct MainControl;
    friend struct AboutControl;
    constexpr explicit ControlName(const char* utf8) : m_utf8(utf8) {}

    const char* m_utf8 = nullptr;
};

// The identifier is the object name, so the two cannot drift apart.
#define PLATEWISE_CONTROL(name)                                                                              \
    static constexpr ControlName name                                                                        \
    {                                                                                                        \
#name                                                                                                \
    }

/// The main window's controls.
struct MainControl
{
    PLATEWISE_CONTROL(编辑框1);
    PLATEWISE_CONTROL(按钮1);
    PLATEWISE_CONTROL(按钮2);
    PLATEWISE_CONTROL(列表框1);
    PLATEWISE_CONTROL(列表框2);
    PLATEWISE_CONTROL(组合框1);
    PLATEWISE_CONTROL(组合框2);
    PLATEWISE_CONTROL(超级列表框1);
    PLATEWISE_CONTROL(分组框1);
    PLATEWISE_CONTROL(外部数据库1);

    PLATEWISE_CONTROL(超级链接框1);
    PLATEWISE_CONTROL(超级链接框2);
    PLATEWISE_CONTROL(超级链接框3);
    PLATEWISE_CONTROL(超级链接框4);
    PLATEWISE_CONTROL(超级链接框5);
    PLATEWISE_CONTROL(超级链接框6);
    PLATEWISE_CONTROL(超级链接框7);
    PLATEWISE_CONTROL(超级链接框8);
    PLATEWISE_CONTROL(超级链接框9);
    PLATEWISE_CONTROL(超级链接框10);
    PLATEWISE_CONTROL(超级链接框11);
    PLATEWISE_CONTROL(超级链接框12);

    PLATEWISE_CONTROL(标签1);
    PLATEWISE_CONTROL(标签2);
    PLATEWISE_CONTROL(标签3);
    PLATEWISE_CONTROL(标签4);
    PLATEWISE_CONTROL(标签5);
    PLATEWISE_CONTROL(标签6);
    PLATEWISE_CONTROL(标签7);
    PLATEWISE_CONTROL(标签8);
    PLATEWISE_CONTROL(标签9);
    PLATEWISE_CONTROL(标签10);
    PLATEWISE_CONTROL(标签11);
    PLATEWISE_CONTROL(标签12);
    PLATEWISE_CONTROL(标签13);
    PLATEWISE_CONTROL(标签14);
    PLATEWISE_CONTROL(标签15);
    PLATEWISE_CONTROL(标签16);
    PLATEWISE_CONTROL(标签17);
    PLATEWISE_CONTROL(标签18);
    PLATEWISE_CONTROL(标签19);
    PLATEWISE_CONTROL(标签20);
    PLATEWISE_CONTROL(标签21);
    PLATEWISE_CONTROL(标签22);
    PLATEWISE_CONTROL(标签23);
    PLATEWISE_CONTROL(标签24);
    PLATEWISE_CONTROL(标签25);
    PLATEWISE_CONTROL(标签26);
    PLATEWISE_CONTROL(标签27);
    PLATEWISE_CONTROL(标签28);
    PLATEWISE_CONTROL(标签29);
    PLATEWISE_CONTROL(标签30);
    PLATEWISE_CONTROL(标签31);
    PLATEWISE_CONTROL(标签32);
    PLATEWISE_CONTROL(标签33);
    PLATEWISE_CONTROL(标签34);
    PLATEWISE_CONTROL(标签35);
    PLATEWISE_CONTROL(标签36);
    PLATEWISE_CONTROL(标签37);
    PLATEWISE_CONTROL(标签38);
    PLATEWISE_CONTROL(标签39);
    PLATEWISE_CONTROL(标签40);
    PLATEWISE_CONTROL(标签41);
    PLATEWISE_CONTROL(标签42);
    PLATEWISE_CONTROL(标签43);
    PLATEWISE_CONTROL(标签44);
    PLATEWISE_CONTROL(标签45);
    PLATEWISE_CONTROL(标签46);
    PLATEWISE_CONTROL(标签47);
    PLATEWISE_CONTROL(标签48);
    PLATEWISE_CONTROL(标签49);
    PLATEWISE_CONTROL(标签50);
    PLATEWISE_CONTROL(标签51);
    PLATEWISE_CONTROL(标签52);
    PLATEWISE_CONTROL(标签53);
    PLATEWISE_CONTROL(标签54);
    PLATEWISE_CONTROL(标签55);
};

/// The About window's controls.
struct AboutControl
{
    PLATEWISE_CONTROL(标签1);
    PLATEWISE_CONTROL(分组框1);
};

#undef PLATEWISE_CONTROL
