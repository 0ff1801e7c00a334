// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// PLATEWISE_ADDRESS_SANITIZER is defined in AddressSanitizer builds (GCC and clang): the helper then
// leaves out what the sanitizer runtime cannot live with.
#if defined(__SANITIZE_ADDRESS__)
#define PLATEWISE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATEWISE_ADDRESS_SANITIZER 1
#endif
#endif
