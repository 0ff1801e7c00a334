// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/FileErrorText.h"

QString FileErrorText::reason(const PlateFileError& error, const QString& kind)
{
    using K = PlateFileError::Kind;
    switch (error.kind) {
    case K::None:
        break;
    case K::CannotOpen:
        return QStringLiteral("无法读取文件：%1").arg(error.detail);
    case K::CannotWrite:
        return QStringLiteral("无法写入文件：%1").arg(error.detail);
    case K::TooLarge:
        return QStringLiteral("文件太大（超过 16 MB），不是餐盘文件。");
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
            return QStringLiteral("字段“%1”缺失或无效。").arg(error.field);
        return QStringLiteral("第 %1 种食物的字段“%2”缺失或无效。").arg(error.food).arg(error.field);
    }
    return {};
}
