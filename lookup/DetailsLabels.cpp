// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/DetailsLabels.h"

namespace {

using M = MainControl;

constexpr ControlName labels[] = {
    M::标签32, M::标签33, M::标签34, M::标签35, M::标签36, M::标签37, M::标签38, M::标签39,
    M::标签40, M::标签41, M::标签42, M::标签43, M::标签44, M::标签45, M::标签46, M::标签47,
    M::标签48, M::标签49, M::标签50, M::标签51, M::标签52, M::标签53, M::标签54, M::标签55,
};

} // namespace

std::span<const ControlName> detailsLabels()
{
    return labels;
}
