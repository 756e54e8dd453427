#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TDM_Datenbanken;

// "Arrondierungsflächen": whether the sold plot is a rounding-off area and
// of which of the 21 kinds (ARRONDIERUNG_FLAG, ARRONDIERUNG_ART of the open
// contract row). Each kind shows a radio button "rb" + key, a picture
// "Img" + key and a description "Mem" + key; a click on any of them
// chooses the kind.
class TForm_Arrondierung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Arrondierung(TDM_Datenbanken *Datenbanken, QWidget *owner = nullptr);

    QCheckBox *CheckBox_Arrondierung = nullptr;
    QTabWidget *PageControl = nullptr;
    // the inner pages of the groups 1 and 2 ("Seite 1 (a-d)", "Seite 2 (e-g)")
    QTabWidget *Seiten[2];
    // every radio button in the order of the kinds
    QList<QRadioButton *> Radioknoepfe;
    bool Klick_Laeuft = false;
    // The folder of the pictures (default: "Arrondierung_Bilder" below the
    // system folder of the module settings).
    QString Bildordner;

    void Lade_Bilder();
    void Lade_Bild(const QString &Key, const QString &Ordner);
    void Alle_Abwaehlen();
    // The click on a radio button, a picture or a description (by its name).
    void OnMasterClick(const QString &Name);
    // The key of the last checked radio button ("" when none).
    QString Gewaehlter_Key() const;

    void FormShow() override;
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QRadioButton *Knopf(const QString &Key) const;
    TDM_Datenbanken *m_dm = nullptr;
};
