// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The text of data/aliases/thesaurus.txt, built into the program (see Thesaurus).
namespace ThesaurusText {
extern const char mainland[];
} // namespace ThesaurusText
