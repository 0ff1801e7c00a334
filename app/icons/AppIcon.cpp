// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/icons/AppIcon.h"

#include <QSize>
#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace; it keeps the linker from dropping the
// resources of this static library.
static void initIconResources()
{
    Q_INIT_RESOURCE(platewise);
}

QList<int> platewiseIconSizes()
{
    return {16, 32, 48, 64, 128, 256};
}

QIcon platewiseIcon()
{
    initIconResources();
    QIcon icon;
    for (int size : platewiseIconSizes())
        icon.addFile(QStringLiteral(":/platewise/platewise-%1.png").arg(size), QSize(size, size));
    return icon;
}
