/*
 * Finds out which data source, field and link stand behind an arbitrary control, and builds on
 * that to write its input and to name it in messages. Datenfeld_von gathers the answer afresh on
 * each call, and nothing is cached here. The two write functions differ in how they fail:
 * Eingabe_Vorab_Schreiben flushes the control's link and stays silent, while Eingabe_Schreiben
 * runs the caller's write and turns the exceptions it handles into a message. For a refused value
 * that message carries the caption from Beschriftung_von, which reads it from the surrounding
 * labels and layouts.
 */
#include "widgets/controls/ui/qzdatenfeld.h"

#include "core/abgeleitete_werte.h"
#include "core/dialogs.h"
#include "core/eingabegrenzen.h"
#include "core/qzexception.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/fielddatalink.h"
#include "platform/data/ui/databinding.h"
#include "widgets/controls/ui/tbmdbdateedit.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace qz {

data::DataSet *Datenfeld::DataSet() const
{
    return DataSource ? DataSource->dataSet() : nullptr;
}

data::Field *Datenfeld::Field() const
{
    data::DataSet *ds = DataSet();
    // A closed dataset, an empty name and an unknown source all end in null, so callers need just
    // one check.
    return ds && ds->isActive() && !DataField.isEmpty() ? ds->findField(DataField) : nullptr;
}

Datenfeld Datenfeld_von(const QWidget *control)
{
    Datenfeld d;
    if (!control)
        return d;
    // A binding wins over the properties. The link belongs to the binding, so the returned pointer
    // is valid only as long as that lives.
    if (auto *b = data::DataBinding::of(const_cast<QWidget *>(control))) {
        d.Link = &b->link();
        d.DataSource = d.Link->dataSource();
        d.DataField = d.Link->fieldName();
        return d;
    }
    const QVariant source = control->property("DataSource");
    const QVariant field = control->property("DataField");
    // One of the two properties is enough to go on; the other part of the answer then stays empty.
    if (!source.isValid() && !field.isValid())
        return d;
    d.DataSource = qobject_cast<data::DataSource *>(source.value<QObject *>());
    if (!d.DataSource && source.canConvert<data::DataSource *>())
        d.DataSource = source.value<data::DataSource *>();
    d.DataField = field.toString();
    // Direct children only: an editor embedded deeper in a composite control may have a link of
    // its own, which must not be taken for this control's.
    d.Link = control->findChild<data::FieldDataLink *>(QLatin1String(kDatenlinkName), Qt::FindDirectChildrenOnly);
    return d;
}

bool Eingabe_Vorab_Schreiben(QWidget *control)
{
    // (the date edit keeps its link as a member, without the properties)
    auto *datum = qobject_cast<TBmDbDateEdit *>(control);
    data::FieldDataLink *link = datum ? &datum->DataLink() : Datenfeld_von(control).Link;
    // Without pending input the field is not touched, so calling this repeatedly does no harm.
    if (!link || !link->isModified())
        return true;
    try {
        link->updateRecord();
        return true;
    } catch (...) {
        return false;
    }
}

bool Nur_Fensterwechsel(const QFocusEvent *e)
{
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason;
}

void Deaktiviert_Lesbar(QWidget *control)
{
    QPalette p = control->palette();
    const QColor text = toQColor(kClWindowText);
    const QColor hg = p.color(QPalette::Active, QPalette::Base);
    if (p.color(QPalette::Disabled, QPalette::Text) == text && p.color(QPalette::Disabled, QPalette::Base) == hg)
        return; // also ends the palette change our own setPalette raises
    p.setColor(QPalette::Disabled, QPalette::Text, text);
    p.setColor(QPalette::Disabled, QPalette::Base, hg);
    control->setPalette(p);
}

namespace {

// The layout below l that holds the widget itself, null when none does.
QLayout *dfLayoutMit(QLayout *l, const QWidget *w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(const_cast<QWidget *>(w)) >= 0)
        return l;
    // indexOf sees only a layout's own items, so nested layouts are searched depth first. The
    // innermost layout is needed, as the label is looked for beside the control in it.
    for (int i = 0; i < l->count(); ++i)
        if (QLayout *kind = l->itemAt(i)->layout())
            if (QLayout *gefunden = dfLayoutMit(kind, w))
                return gefunden;
    return nullptr;
}

QString dfBeschriftung(const QLabel *l)
{
    QString t = l->text();
    // Drops each & that no other & follows, then halves the remaining pairs: "&Ort" gives "Ort".
    // In "A && B" the first step already takes the second &, leaving "A & B"; "&&&X" becomes "&&X"
    // and then "&X".
    t.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

} // namespace

QString Beschriftung_von(const QWidget *control)
{
    if (!control)
        return {};
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    // Searches the whole window, since a buddy label may sit in another container than the
    // control.
    for (const QLabel *l : control->window()->findChildren<QLabel *>())
        if (l->buddy() == control)
            return dfBeschriftung(l);
    const QWidget *eltern = control->parentWidget();
    QLayout *layout = eltern ? dfLayoutMit(eltern->layout(), control) : nullptr;
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        if (const auto *l = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(control))))
            return dfBeschriftung(l);
    } else if (auto *raster = qobject_cast<QGridLayout *>(layout)) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        raster->getItemPosition(raster->indexOf(const_cast<QWidget *>(control)), &zeile, &spalte, &zeilen, &spalten);
        // Goes left from the control's column, passing empty cells and other widgets, until a
        // label turns up: a control in column 3 with an edit in 2 and a label in 1 gets that
        // label.
        for (int s = spalte - 1; s >= 0; --s) {
            const QLayoutItem *item = raster->itemAtPosition(zeile, s);
            if (const auto *l = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr)
                return dfBeschriftung(l);
        }
    } else if (auto *reihe = qobject_cast<QBoxLayout *>(layout)) {
        // Only the item directly before counts here; a spacer or another widget in between means
        // no caption.
        const int i = reihe->indexOf(const_cast<QWidget *>(control));
        const QLayoutItem *davor = i > 0 ? reihe->itemAt(i - 1) : nullptr;
        if (const auto *l = davor ? qobject_cast<const QLabel *>(davor->widget()) : nullptr)
            return dfBeschriftung(l);
    }
    return {};
}

bool Eingabe_Schreiben(const std::function<void()> &schreiben, const QWidget *control)
{
    QString fehler;
    try {
        // The write comes first: if it throws, the column is not noted as typed.
        schreiben();
        // a column the clerk typed: the save's protocol does not report its change
        if (const data::Field *f = control ? Datenfeld_von(control).Field() : nullptr)
            abgeleitet::Getippt_Merken(f->fieldName());
        return true;
    } catch (const data::Abort &) {
        return false; // refused without a message
    } catch (const data::DataSetError &e) {
        // a refused value or a text that is no value of the field's type
        const QString beschriftung = Beschriftung_von(control);
        fehler = beschriftung.isEmpty() ? e.message() : e.messageFor(beschriftung);
    } catch (const DatabaseError &e) {
        fehler = e.message();
    } catch (const Exception &e) {
        fehler = e.message();
    }
    // Reached only from the handlers that filled in a text; success and Abort have returned by
    // now, and other exception types pass on to the caller.
    MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
    return false;
}

} // namespace qz
