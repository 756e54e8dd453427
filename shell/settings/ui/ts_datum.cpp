/*
 * Builds a settings page for choosing a date format and translates between the letters shown and
 * the letters stored. Laden turns the stored format into list text, selects it and dresses the
 * list in the configured font and colours. Speichern translates the selected text back.
 */
#include "shell/settings/ui/ts_datum.h"

#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "shell/settings/ui/tqz_einstellungenf.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Replaces each letter found in von by the one at the same position in nach, so nach must be at
// least as long as von. Upper case is matched too, but the result takes the case of nach. Other
// characters, such as dots, stay. With "dmy" and "tmj", "DD.mm.yyyy" becomes "tt.mm.jjjj".
QString buchstabenweise(const QString &text, const QString &von, const QString &nach)
{
    QString out = text;
    for (QChar &c : out) {
        const qsizetype i = von.indexOf(c.toLower());
        if (i >= 0)
            c = nach.at(i);
    }
    return out;
}

} // namespace

TEinstellungsseite *Erzeuge_TS_Datum(TEinstellungskontext &kontext, QWidget *parent)
{
    return new TS_Datum(kontext, parent);
}

TS_Datum::TS_Datum(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Datum"), QStringLiteral("&Datum"), 801130, parent)
{
    auto *gruppe = new QGroupBox(QStringLiteral(" Anzeigeformat "), this);
    auto *layout = new QVBoxLayout(gruppe);
    ComboBox_Datumsformat = new QComboBox(gruppe);
    // These texts are also the data: Speichern translates the selected one, so they may use just
    // the letters t, m and j plus separators.
    ComboBox_Datumsformat->addItems({QStringLiteral("tt.mm.jjjj"), QStringLiteral("tt.mm.jj"),
                                     QStringLiteral("jjjj.mm.tt"), QStringLiteral("jj.mm.tt")});
    ComboBox_Datumsformat->setFixedWidth(160);
    layout->addWidget(ComboBox_Datumsformat);
    Label_Hinweis = new QLabel(
        QStringLiteral("Hier können Sie das Format einstellen, mit dem ein Datum im Programm angezeigt wird.\n"
                       "Bitte beachten Sie, dass die hier gemachten Änderungen bei aktuell geöffneten Aufträgen\n"
                       "nicht sofort sichtbar werden."),
        gruppe);
    Label_Hinweis->setMargin(6);
    layout->addWidget(Label_Hinweis);
    layout->addStretch(1);
    auto *seite = new QVBoxLayout(this);
    seite->addWidget(gruppe);
    seite->addStretch(1);
    gruppe->setFixedHeight(140);
}

QString TS_Datum::Anzeigeformat(const QString &gespeichert)
{
    return buchstabenweise(gespeichert, QStringLiteral("dmy"), QStringLiteral("tmj"));
}

QString TS_Datum::Speicherformat(const QString &anzeige)
{
    return buchstabenweise(anzeige, QStringLiteral("jmt"), QStringLiteral("ymd"));
}

void TS_Datum::Laden()
{
    const TStandardeinstellungen &standard = *Kontext.Standard;
    // Selecting the first entry beforehand makes it the fallback. Without this, a stored format
    // missing from the list would leave the previous selection in place.
    ComboBox_Datumsformat->setCurrentIndex(0);
    const int i = ComboBox_Datumsformat->findText(Anzeigeformat(standard.Datumsformat), Qt::MatchFixedString);
    if (i >= 0)
        ComboBox_Datumsformat->setCurrentIndex(i);
    QFont f = ComboBox_Datumsformat->font();
    f.setFamily(standard.Edit_Font);
    ComboBox_Datumsformat->setFont(f);
    QPalette p = ComboBox_Datumsformat->palette();
    // Base and Text serve the field and list; the button roles cover styles that draw the closed
    // box like a button.
    for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button})
        p.setColor(r, qz::toQColor(standard.HG_Editfarbe));
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText})
        p.setColor(r, qz::toQColor(standard.VG_Editfarbe));
    ComboBox_Datumsformat->setPalette(p);
    TQZ_EinstellungenF::Hinweisfarben_Setzen(Label_Hinweis, standard);
}

void TS_Datum::Speichern()
{
    Kontext.Standard->Datumsformat = Speicherformat(ComboBox_Datumsformat->currentText());
}
