// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"

namespace jet {

/// Confines the loading helper once libmdb is set up on the inherited database file and before it parses
/// the file: no new privileges, and a seccomp filter under which the process may only read that file by
/// position, write to standard output and standard error, manage its own memory and exit. Any other system
/// call kills it. First loads what would otherwise load lazily (the text converter). False when the kernel
/// refuses; true without doing anything in AddressSanitizer builds, whose runtime needs far more.
bool enterSandbox(int fileDescriptor, const CodePage& codePage);

} // namespace jet
