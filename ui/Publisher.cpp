// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Publisher.h"

#include <cstring>

namespace {

// example.org stands for the publisher's domain until the project has one of its own.
constexpr Publisher thePublisher{
    "Platewise",
    "example.org",
    "https://example.org/platewise/",
    "Platewise 论坛",
    "https://example.org/platewise/forum/",
    "platewise@example.org",
};

struct LinkEntry
{
    const char* key;
    const char* url;
};

// Nutrient articles: public encyclopaedia pages in Simplified Chinese, one per nutrient.
constexpr LinkEntry links[] = {
    {"energy", "https://zh.wikipedia.org/zh-cn/食物能量"},
    {"water", "https://zh.wikipedia.org/zh-cn/水"},
    {"protein", "https://zh.wikipedia.org/zh-cn/蛋白质"},
    {"fat", "https://zh.wikipedia.org/zh-cn/脂肪"},
    {"vitaminB1", "https://zh.wikipedia.org/zh-cn/硫胺"},
    {"vitaminB2", "https://zh.wikipedia.org/zh-cn/核黄素"},
    {"calcium", "https://zh.wikipedia.org/zh-cn/钙"},
    {"zinc", "https://zh.wikipedia.org/zh-cn/锌"},
    {"vitaminE", "https://zh.wikipedia.org/zh-cn/维生素E"},
    {"iron", "https://zh.wikipedia.org/zh-cn/铁"},
    {"home", thePublisher.homeUrl},
    {"forum", thePublisher.forumUrl},
};

} // namespace

const Publisher& publisher()
{
    return thePublisher;
}

QUrl linkAddress(const char* key)
{
    for (const LinkEntry& entry : links) {
        if (std::strcmp(entry.key, key) == 0)
            return QUrl(QString::fromUtf8(entry.url));
    }
    return {};
}

QString linkCaption(const char* key)
{
    if (std::strcmp(key, "home") == 0) {
        return QStringLiteral("更多资讯访问") + QString::fromUtf8(thePublisher.siteName) + QLatin1Char(' ') +
               QString::fromUtf8(thePublisher.domain);
    }
    if (std::strcmp(key, "forum") == 0)
        return QStringLiteral("欢迎加入 ") + QString::fromUtf8(thePublisher.forumName);
    return {};
}

QString aboutText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("软件制作： ") + QString::fromUtf8(thePublisher.siteName) + crlf + crlf +
           QStringLiteral("官方网站： ") + QString::fromUtf8(thePublisher.homeUrl) + QLatin1Char(' ') + crlf +
           QString(11, QLatin1Char(' ')) + QStringLiteral("Email : ") +
           QString::fromUtf8(thePublisher.email) + crlf + QString(3, QLatin1Char(' ')) + crlf +
           QStringLiteral(
               "注意： "
               "本软件提供的信息仅供参考，不能作为医疗康复等用途。如需详细准确的营养信息，请务必咨询当地专"
               "业医生和营养专家的意见") +
           crlf;
}
