// Precompiled headers of the test programs: those of the window libraries
// and GoogleTest, which every test source includes.
#pragma once
#ifdef __cplusplus
#include "pch_ui.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
