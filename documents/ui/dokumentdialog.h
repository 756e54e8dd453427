#pragma once

// The parts the document dialogs share: the row of the new document's file
// name with its save dialog, and the row of OK, Cancel and Help.

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QString;
class QToolButton;
class QWidget;

namespace qz::documents {

QHBoxLayout *Dateinamenzeile(QWidget *dialog, QLineEdit *&edit, QToolButton *&knopf);
QHBoxLayout *Knopfzeile(QWidget *dialog, QPushButton *&ok, QPushButton *&abbrechen, QPushButton *&hilfe);
// The save dialog of an RTF file whose path the edit holds.
void Speicherdialog_RTF(QWidget *dialog, QLineEdit *edit);

} // namespace qz::documents
