// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes its second argument as the file named by its first, as the program writes the user's files;
// FolderSyncTest runs it under strace to see what reaches the disk.

#include "plate/UserFile.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    PlateFileError error;
    return UserFile::write(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]), &error) ? 0 : 1;
}
