// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/UserDataText.h"

#include "ui/common/FileErrorText.h"

#include <QDir>

namespace {

// SQLite's primary result codes, as the user is told them.
struct CodeText
{
    int code;
    const char* text;
};
constexpr CodeText codeTexts[] = {
    {3, "没有权限"},  {8, "文件或文件夹只读"},    {10, "磁盘读写出错"}, {11, "数据库已损坏"},
    {13, "磁盘已满"}, {14, "无法打开或建立文件"}, {23, "没有权限"},     {26, "不是数据库文件"},
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString UserDataText::reason(const UserDataError& error)
{
    using K = UserDataError::Kind;
    switch (error.kind) {
    case K::None:
    case K::Refused:
        return {};
    case K::Busy:
        return QStringLiteral(
            "另一个正在运行的 Platewise 占用着用户数据库；这次修改已记下，数据库空闲时自动保存。");
    case K::TooManyFoods:
        return QStringLiteral("一个餐盘最多 %1 种食物。").arg(error.detail);
    case K::TooManyUnits:
        return QStringLiteral("最多记住 %1 个单位；这个单位没有记下。").arg(error.detail);
    case K::TooManyStarred:
        return QStringLiteral("最多收藏 %1 种食物；这种食物没有收藏。").arg(error.detail);
    case K::NameTaken:
        return QStringLiteral("已有名为“%1”的同类食物或菜谱；请换一个名称或类别。").arg(error.detail);
    case K::TooManyUserFoods:
        return QStringLiteral("最多保存 %1 种自建食物和 %1 个菜谱；这一项没有保存。").arg(error.detail);
    case K::DishCycle:
        return QStringLiteral("菜谱不能（直接或经由别的菜谱）包含它自己；这次修改没有保存。");
    case K::DishTooDeep:
        return QStringLiteral("菜谱最多套 %1 层（菜谱里的菜谱）；这次修改没有保存。").arg(error.detail);
    case K::CannotWrite:
        break;
    }
    QString text = QStringLiteral("无法写入用户数据库");
    for (const CodeText& entry : codeTexts) {
        if (entry.code == error.code)
            text = QString::fromUtf8(entry.text);
    }
    if (!error.detail.isEmpty())
        text += QStringLiteral("（%1）").arg(error.detail);
    return text;
}

QString UserDataText::changeFailed(const QString& what, const UserDataError& error)
{
    using K = UserDataError::Kind;
    if (error.kind == K::Busy || error.kind == K::TooManyFoods || error.kind == K::TooManyUnits ||
        error.kind == K::TooManyStarred || error.kind == K::NameTaken || error.kind == K::TooManyUserFoods ||
        error.kind == K::DishCycle || error.kind == K::DishTooDeep)
        return reason(error);
    return QStringLiteral("%1的修改无法保存：%2。窗口显示的是已保存的内容。").arg(what, reason(error));
}

QString UserDataText::pendingOnQuit()
{
    return QStringLiteral("另一个正在运行的 Platewise 占用着用户数据库，还有修改没有保存。\n"
                          "等它空闲后保存这些修改，还是不保存就退出？");
}

QStringList UserDataText::pendingOnQuitChoices()
{
    return {QStringLiteral("等待并保存"), QStringLiteral("不保存，退出"), QStringLiteral("取消")};
}

QString UserDataText::plateWindowTitle(bool unsaved)
{
    return unsaved ? QStringLiteral("我的餐盘（未保存）") : QStringLiteral("我的餐盘");
}

QString UserDataText::setAside(const UserDatabaseSetAside& aside)
{
    using R = UserDatabaseSetAside::Reason;
    QString why;
    switch (aside.reason) {
    case R::NotADatabase:
        why = QStringLiteral("它不是数据库文件");
        break;
    case R::Damaged:
        why = QStringLiteral("它已损坏");
        break;
    case R::Foreign:
        why = QStringLiteral("它是别的程序的数据库");
        break;
    case R::Newer:
        why = QStringLiteral("它由更新版本的 Platewise 写入（版本 %1）").arg(aside.version);
        break;
    }
    if (aside.keptAs.isEmpty())
        return QStringLiteral("用户数据库 %1 无法使用：%2。").arg(native(aside.path), why);
    return QStringLiteral("用户数据库 %1 无法使用：%2。原文件已另存为 %3，程序使用新的用户数据库。")
        .arg(native(aside.path), why, native(aside.keptAs));
}

QString UserDataText::cannotWrite(const QString& path, const UserDataError& error)
{
    return QStringLiteral("用户数据库 %1 无法写入：%2。这次运行中的修改不会保存。")
        .arg(native(path), reason(error));
}

QString UserDataText::importProblems(const LegacyImportResult& result)
{
    QStringList lines;
    for (const LegacyImportResult::Damaged& damaged : result.damaged) {
        const QString why = FileErrorText::reason(damaged.error, QStringLiteral("用户"));
        lines << (damaged.keptAs.isEmpty()
                      ? QStringLiteral("文件 %1 无法读取，没有导入：%2").arg(native(damaged.file), why)
                      : QStringLiteral("文件 %1 无法读取，没有导入；原文件另存为 %2。%3")
                            .arg(native(damaged.file), native(damaged.keptAs), why));
    }
    if (!result.failure.ok())
        lines << QStringLiteral("旧的数据文件没有导入用户数据库：%1。它们保持原样，下次启动时再导入。")
                     .arg(reason(result.failure));
    return lines.join(QLatin1Char('\n'));
}
