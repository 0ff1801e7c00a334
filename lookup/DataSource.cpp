// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/DataSource.h"

QString dataSourceText()
{
    return QStringLiteral("数据来源：卫生福利部食品药物管理署「食品营养成分资料库」(2024 UPDATE2)，"
                          "依政府资料开放授权条款第1版 (https://data.gov.tw/license) 释出。\n\n"
                          "本程序将食品名称转换为简体中文，并将营养成分值对应到所显示的 24 项营养素。");
}
