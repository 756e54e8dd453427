#include "officialstats/ui/tform_statistiken_bbr.h"

#include "core/dialogs.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

TForm_Statistiken_BBR::TForm_Statistiken_BBR(QWidget *owner)
    : TForm_Statistikkriterien(105, false, false, owner)
{
    setObjectName(QStringLiteral("Form_Statistiken_BBR"));
    setWindowTitle(QStringLiteral("Statistiken: BBR"));
    setProperty("HelpContext", 303000);
    Ed_Berichtsjahr = Zeile(QStringLiteral("Ed_Berichtsjahr"), QStringLiteral("Berichtsjahr"), 80);
    Ed_Berichtsjahr->setText(QString::number(QDate::currentDate().year()));
    Ed_Berichtsraum = Zeile(QStringLiteral("Ed_Berichtsraum"), QStringLiteral("Berichtsraum"));
    Ed_Ansprechpartner = Zeile(QStringLiteral("Ed_Ansprechpartner"), QStringLiteral("Ansprechpartner"));
    Ed_Telefon = Zeile(QStringLiteral("Ed_Telefon"), QStringLiteral("Telefon"));
    Abschliessen();
    Button_OK->setText(QStringLiteral("&Statistik erzeugen"));
}

qz::documents::Bericht_BBR::Kriterien TForm_Statistiken_BBR::Kriterien() const
{
    qz::documents::Bericht_BBR::Kriterien k;
    k.Berichtsjahr = Ed_Berichtsjahr->text();
    k.Berichtsraum = Ed_Berichtsraum->text();
    k.Ansprechpartner = Ed_Ansprechpartner->text();
    k.Telefon = Ed_Telefon->text();
    k.Geeignet_Ja_Bedingt = rbGeeignetJaBedingt->isChecked();
    return k;
}

bool TForm_Statistiken_BBR::Eingaben_Pruefen()
{
    bool ok = false;
    Ed_Berichtsjahr->text().trimmed().toInt(&ok);
    if (!ok)
        qz::MessageDlg(QStringLiteral("Sie haben eine ungültige Jahreszahl eingegeben."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    return ok;
}
