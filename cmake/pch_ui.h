// Precompiled standard and Qt headers of the window libraries and tests.
#pragma once
#ifdef __cplusplus
#include "pch_logic.h"
#include <QWidget>
#include <QMainWindow>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QAbstractItemModel>
#endif
