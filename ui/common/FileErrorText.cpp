// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace {

// The system's common reasons, as the user is told them.
struct SystemText
{
    int code;
    const char* text;
};
constexpr SystemText systemTexts[] = {
    {ENOTDIR, "不是文件夹"},
    {EISDIR, "是文件夹"},
    {EACCES, "没有权限"},
    {EPERM, "没有权限"},
    {ENOSPC, "磁盘已满"},
    {EDQUOT, "磁盘配额已满"},
    {EFBIG, "文件太大，磁盘写不下"},
    {ENOENT, "文件或文件夹不存在"},
    {EROFS, "只读文件系统"},
    {EIO, "磁盘读写出错"},
};

// The system's reason (Qt passes on strerror's text) in Chinese, its own words after it.
QString systemReason(const QString& detail)
{
    for (const SystemText& entry : systemTexts) {
        if (detail == QString::fromLocal8Bit(std::strerror(entry.code)))
            return QStringLiteral("%1（%2）").arg(QString::fromUtf8(entry.text), detail);
    }
    return detail;
}

struct NamedText
{
    const char* name;
    const char* text;
};

// What stands at a path that is not a regular file.
constexpr NamedText notRegularTexts[] = {
    {"folder", "是文件夹"},
    {"pipe", "是命名管道（FIFO）"},
    {"device", "是设备"},
    {"socket", "是套接字"},
};

// The fields of the user's files as the window names them, the file's own key after it.
constexpr NamedText fieldTexts[] = {
    {"amount", "数量"},     {"basis", "毛重/净重"},    {"category", "食品种类"},  {"name", "食品名称"},
    {"unit", "单位"},       {"unitGrams", "单位重量"}, {"grams", "克数"},         {"foods", "食物列表"},
    {"units", "单位列表"},  {"version", "格式版本"},   {"reference", "参考标准"}, {"targets", "每日目标"},
    {"recent", "最近查看"}, {"starred", "收藏"},
};

QString fieldName(const QString& field)
{
    for (const NamedText& entry : fieldTexts) {
        if (field == QLatin1String(entry.name))
            return QStringLiteral("%1（%2）").arg(QString::fromUtf8(entry.text), field);
    }
    return QStringLiteral("“%1”").arg(field);
}

} // namespace

QString FileErrorText::reason(const PlateFileError& error, const QString& kind)
{
    using K = PlateFileError::Kind;
    switch (error.kind) {
    case K::None:
        break;
    case K::CannotOpen:
        return QStringLiteral("无法读取文件：%1").arg(systemReason(error.detail));
    case K::CannotWrite:
        return QStringLiteral("无法写入文件：%1").arg(systemReason(error.detail));
    case K::NotRegular: {
        QString what = QStringLiteral("是特殊文件");
        for (const NamedText& entry : notRegularTexts) {
            if (error.detail == QLatin1String(entry.name))
                what = QString::fromUtf8(entry.text);
        }
        return QStringLiteral("不是普通文件（%1），不能读写。").arg(what);
    }
    case K::TooLarge:
        return QStringLiteral("文件太大（超过 16 MB），不是%1文件。").arg(kind);
    case K::NotUtf8:
        return QStringLiteral("第 %1 行含有不是 UTF-8 的字节。").arg(error.line);
    case K::NotJson:
        return QStringLiteral("第 %1 行：文件已损坏或不完整（%2）。").arg(error.line).arg(error.detail);
    case K::NotAPlate:
        return QStringLiteral("这不是 Platewise 的%1文件。").arg(kind);
    case K::NewerVersion:
        return QStringLiteral("此文件由更新版本的 Platewise 写入（格式版本 %1），本程序只能读取版本 %2。")
            .arg(error.detail)
            .arg(PlateFile::version);
    case K::TooManyFoods:
        return QStringLiteral("文件中有 %1 种食物，一个餐盘最多 %2 种。")
            .arg(error.detail)
            .arg(PlateFile::maxFoods);
    case K::BadField:
        if (error.food == 0)
            return QStringLiteral("%1缺失或无效。").arg(fieldName(error.field));
        return QStringLiteral("第 %1 种食物的%2缺失或无效。").arg(error.food).arg(fieldName(error.field));
    }
    return {};
}
