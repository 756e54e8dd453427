// Precompiled standard and Qt headers of the window libraries and tests.
#pragma once
#ifdef __cplusplus
#include "pch_logic.h"
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>
#endif
