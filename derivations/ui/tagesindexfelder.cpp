/*
 * Builds two framed field groups side by side, the starting point of a group and the values at a
 * day, and fills them on request. Gruppe_Anzeigen writes the left frame from the current row of a
 * data set, Ergebnis_Anzeigen the change and index in the right one. The two are independent:
 * neither touches the other's fields, nor the day in BmDateEdit1, which the owner of the widget
 * reads and sets itself. The field pointers are public but belong to their frames through Qt's
 * parent relation.
 */
#include "derivations/ui/tagesindexfelder.h"

#include "derivations/tagesindex.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The object name lets the field be found from outside; read-only fields still allow selecting and
// copying the text.
QLineEdit *tfFeld(QWidget *eltern, const char *name, bool nurLesen)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(nurLesen);
    return e;
}

} // namespace

Tagesindexfelder::Tagesindexfelder(const QString &Ausgangstitel, const QString &Tagestitel, bool Basisindex_Editierbar,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *ausgang = new QGroupBox(Ausgangstitel, this);
    auto *af = new QFormLayout(ausgang);
    Edit_Basisdatum = tfFeld(ausgang, "DBEdit_Basisdatum", true);
    af->addRow(QStringLiteral("Datum"), Edit_Basisdatum);
    // The flag is inverted here, since the helper expects "read-only" and the caller states
    // "editable".
    Edit_Basisindex = tfFeld(ausgang, "QZ_DBEdit2", !Basisindex_Editierbar);
    af->addRow(QStringLiteral("BP-Index"), Edit_Basisindex);
    l->addWidget(ausgang);
    auto *tag = new QGroupBox(Tagestitel, this);
    auto *tf = new QFormLayout(tag);
    BmDateEdit1 = new TBmDateEdit(tag);
    BmDateEdit1->setObjectName(QStringLiteral("BmDateEdit1"));
    tf->addRow(QStringLiteral("Datum"), BmDateEdit1);
    Edit_Aenderung = tfFeld(tag, "Edit_BPAenderung", true);
    tf->addRow(QStringLiteral("BP-Änderung"), Edit_Aenderung);
    Edit_Index = tfFeld(tag, "Edit_BPIndex", true);
    tf->addRow(QStringLiteral("BP-Index"), Edit_Index);
    l->addWidget(tag);
}

// Without a data set, with a closed one or with one that has no rows, both fields are emptied, and
// no field is looked up. A null column empties just its own field.
void Tagesindexfelder::Gruppe_Anzeigen(const qz::data::DataSet *Gruppe)
{
    if (!Gruppe || !Gruppe->isActive() || Gruppe->isEmpty()) {
        Edit_Basisdatum->clear();
        Edit_Basisindex->clear();
        return;
    }
    const qz::data::Field &datum = Gruppe->fieldByName(QStringLiteral("BODENPREISINDEX_DATUM"));
    const qz::data::Field &basis = Gruppe->fieldByName(QStringLiteral("BODENPREISINDEX"));
    Edit_Basisdatum->setText(datum.isNull() ? QString() : datum.asDate().toString(QStringLiteral("dd.MM.yyyy")));
    // While the user is typing in the base index, a refresh must not overwrite the unfinished
    // input. The date needs no such guard, being read-only.
    if (!Edit_Basisindex->hasFocus())
        Edit_Basisindex->setText(basis.isNull() ? QString()
                                                : qz::text::formatFloat(QStringLiteral("0.##"), basis.asFloat()));
}

// An empty optional clears both fields, so values of an earlier day or group do not remain
// standing.
void Tagesindexfelder::Ergebnis_Anzeigen(const std::optional<qz::derivations::Tagesindex> &Ergebnis)
{
    Edit_Aenderung->setText(Ergebnis ? Ergebnis->Aenderung_Text() : QString());
    Edit_Index->setText(Ergebnis ? Ergebnis->Index_Text() : QString());
}

// The label belongs to parent; word wrap lets long notes grow in height instead of widening the
// window.
QLabel *Gelber_Hinweis(const QString &Text, QWidget *parent)
{
    auto *hinweis = new QLabel(Text, parent);
    hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(6);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffffe1; border: 1px solid #c0c0a0;"));
    return hinweis;
}
