#pragma once

// What the windows ask of any data-aware control: its data source and
// field. The controls of the in-house library publish them as the Qt
// properties "DataSource" (a qz::data::DataSource *) and "DataField" (the
// field name) and keep a FieldDataLink as child object named "qz_datalink";
// standard editors bound by qz::data::DataBinding answer through their
// binding.

#include <QString>

#include <functional>

class QFocusEvent;
class QWidget;

namespace qz::data {
class DataSource;
class DataSet;
class Field;
class FieldDataLink;
} // namespace qz::data

namespace qz {

struct Datenfeld {
    qz::data::DataSource *DataSource = nullptr;
    QString DataField;
    qz::data::FieldDataLink *Link = nullptr; // null when the control has none

    bool istDatengebunden() const { return DataSource || !DataField.isEmpty() || Link; }
    qz::data::DataSet *DataSet() const;
    // The field of an open dataset, null otherwise.
    qz::data::Field *Field() const;
};

// The data link of a control; an unbound control gives an empty answer.
Datenfeld Datenfeld_von(const QWidget *control);

// The object name of the field link a data-aware control keeps as child.
inline constexpr const char *kDatenlinkName = "qz_datalink";

// A focus change that does not enter or leave the control within its
// window: a popup (drop-down, context menu) opening or closing, or another
// window becoming active.
bool Nur_Fensterwechsel(const QFocusEvent *e);

// Disabled, a field keeps the background of the enabled look and shows its
// text in the window-text colour instead of the system's grey. Called from
// the control's palette and enabled changes.
void Deaktiviert_Lesbar(QWidget *control);

// Runs a write of a control into its field. A failing assignment (an
// invalid number, a refused value, a database error) is shown as an error
// message and gives false; the control keeps its input. A character the
// database cannot hold is reported under the control's caption.
bool Eingabe_Schreiben(const std::function<void()> &schreiben, const QWidget *control = nullptr);

// The caption the clerk sees beside the control: its accessible name, the
// label whose buddy it is, or the label before it in its row of a grid or
// form layout (without mnemonic and colon); empty when there is none.
QString Beschriftung_von(const QWidget *control);

// What the control holds that is not yet in its field, written there now
// (a control that holds nothing pending, or has no field, gives true). A
// value the field refuses gives false without a message: the control keeps
// its input and reports it itself when it is left.
bool Eingabe_Vorab_Schreiben(QWidget *control);

} // namespace qz
