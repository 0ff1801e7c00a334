// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/Publisher.h"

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

// Where an encyclopaedia keeps the article with a title.
constexpr const char* baikeArticle = "https://baike.baidu.com/item/";
constexpr const char* wikipediaArticle = "https://zh.wikipedia.org/zh-cn/";

struct LinkEntry
{
    const char* key;
    const char* baike;     ///< the Baidu Baike article's title; for the publisher's links, the address
    const char* wikipedia; ///< the Chinese Wikipedia article's title; null for the publisher's links
};

// Every address a link opens. Nutrient articles: public encyclopaedia pages in Simplified Chinese, one
// per nutrient, in the encyclopaedia that LinkSettings chooses.
constexpr LinkEntry links[] = {
    {"energy", "热量", "食物能量"},
    {"water", "水", "水"},
    {"protein", "蛋白质", "蛋白质"},
    {"fat", "脂肪", "脂肪"},
    {"vitaminB1", "维生素B1", "硫胺"},
    {"vitaminB2", "维生素B2", "核黄素"},
    {"calcium", "钙", "钙"},
    {"zinc", "锌", "锌"},
    {"vitaminE", "维生素E", "维生素E"},
    {"iron", "铁", "铁"},
    {"home", thePublisher.homeUrl, nullptr},
    {"forum", thePublisher.forumUrl, nullptr},
};

} // namespace

const Publisher& publisher()
{
    return thePublisher;
}

QUrl linkAddress(const char* key, Encyclopedia encyclopedia)
{
    for (const LinkEntry& entry : links) {
        if (std::strcmp(entry.key, key) != 0)
            continue;
        if (!entry.wikipedia)
            return QUrl(QString::fromUtf8(entry.baike));
        if (encyclopedia == Encyclopedia::Baike)
            return QUrl(QString::fromUtf8(baikeArticle) + QString::fromUtf8(entry.baike));
        return QUrl(QString::fromUtf8(wikipediaArticle) + QString::fromUtf8(entry.wikipedia));
    }
    return {};
}

QUrl linkAddress(const char* key)
{
    return linkAddress(key, LinkSettings::defaultFor(QLocale()));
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
