#pragma once

// The free selection: one criteria dialog over every object type (search
// kinds 201 to 209 and 224). The clerk chooses a sub-market and an object
// kind; the object type decides which object-type tabs the window offers,
// and each such tab hosts a criteria page created on its first showing and
// kept until the window is destroyed. Criteria of the sub-dialogs live in
// hidden values (TSearchString) of the window; six options of the
// derivation of standard land values too. Profiles keep every control and
// hidden value under its component name.

#include "search/engine/freieselektion.h"
#include "search/ui/freieselektion_regeln.h"
#include "search/ui/tform_stdsuchform.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TForm_Suche_Besonderheiten;
class TForm_Suche_Gemeinbedarfsflaechen;
class TQZ_SearchCombo;
class TQZ_SearchEdit;
class TSearchString;
class TSucheAuswertung;
namespace qz {
struct Dienste;
}

// A tab of the page control; its property "visible" (which the profile
// loader sets) shows or hides the tab itself.
class TFS_Karte : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ Tab_Sichtbar WRITE Setze_Tab_Sichtbar)
public:
    TFS_Karte(QTabWidget *Reiter, const char *Name, const QString &Titel);
    bool Tab_Sichtbar() const;
    void Setze_Tab_Sichtbar(bool Sichtbar);
    // The page shown on the tab fills it, also when the window grows: its
    // criteria spread over the width instead of scrolling sideways.
    void Seite_Einpassen(QWidget *Seite);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QTabWidget *m_reiter;
    QPointer<QWidget> m_seite;
};

class TForm_Suchen_FreieSelektion : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suchen_FreieSelektion(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Suchen_FreieSelektion() override;

    // The search kind (201; 202 to 209 set by the engine).
    int Suchart = 201;
    // The object type of the chosen object kind (0: none).
    int ART = 0;
    int Profilart() const { return Suchart + Profil_Art; }

    // --- what the engine and the profile loader call -----------------------------
    void Fuelle_Auswahllisten();
    void Vertragslisten_Auffrischen();
    void Zuruecksetzen() override;
    void GAAKennung_Festlegen(int Kennung);
    void GAAKennung_Freigeben();
    Q_INVOKABLE void Setze_Teilmarkt();
    Q_INVOKABLE void Setze_Objektart();
    Q_INVOKABLE bool Ist_Bleibende_Gemeinbedarfsflaeche(int Teilmarkt, const QString &Text, bool Text_Pruefen) const;
    Q_INVOKABLE void Zeige_Seite_BleibendeGBF(bool Fokus);
    Q_INVOKABLE void Erzeuge_alle_Seiten();
    void Setze_Seiten();
    void Zeige_GAAKennung();
    // The kind's own set-up (208: no register number and contract date,
    // 209: no display profile; their help contexts).
    void Suchart_Einrichten(int Art);

    // --- the run ---------------------------------------------------------------------------
    // The criteria sources of the window, its special features and its pages.
    std::unique_ptr<qz::search::FreieSelektion_Quelle> Quelle() const;
    // What the readers take besides the controls.
    qz::search::FreieSelektion_Umgebung Umgebung(const TSucheAuswertung &Engine) const;

    // --- hidden values and options ----------------------------------------------------------
    QString Wert(const QString &Name) const;
    void Setze_Wert(const QString &Name, const QString &Text);
#define QZ_FS_ZUGRIFF(Name, Komponente)                                                                                \
    QString Get_##Name() const                                                                                         \
    {                                                                                                                  \
        return Wert(QStringLiteral(Komponente));                                                                       \
    }
    QZ_FS_ZUGRIFF(Gemarkungsschluessel, "FSSGemarkungsschluessel")
    QZ_FS_ZUGRIFF(Katasterkarte, "FSSKatasterkarte")
    QZ_FS_ZUGRIFF(Lagebezeichnung, "FSSLagebezeichnung")
    QZ_FS_ZUGRIFF(Nutzung, "FSSNutzung")
    QZ_FS_ZUGRIFF(Bodenschaetzung, "FSSBodenschaetzung")
    QZ_FS_ZUGRIFF(Hinweis, "FSSHinweis")
    QZ_FS_ZUGRIFF(Nutzung_Teilflaeche, "FSSNutzung_Teilflaeche")
    QZ_FS_ZUGRIFF(Nutzung_Art, "FSSNutzung_Art")
    QZ_FS_ZUGRIFF(Nutzung_Flaeche, "FSSNutzung_Flaeche")
    QZ_FS_ZUGRIFF(Nutzung_Bodenschaetzung, "FSSNutzung_Bodenschaetzung")
    QZ_FS_ZUGRIFF(Nutzung_AZ, "FSSNutzung_AZ")
    QZ_FS_ZUGRIFF(Nutzung_GZ, "FSSNutzung_GZ")
    QZ_FS_ZUGRIFF(Nutzung_EMZ, "FSSNutzung_EMZ")
    QZ_FS_ZUGRIFF(Nutzung_Bonitaet, "FSSNutzung_BONITAET")
    QZ_FS_ZUGRIFF(GK_R, "FSSGK_R")
    QZ_FS_ZUGRIFF(GK_H, "FSSGK_H")
    QZ_FS_ZUGRIFF(GK_Radius, "FSSGK_Radius")
    QZ_FS_ZUGRIFF(GK_R_Radius, "FSSGK_R_Radius")
    QZ_FS_ZUGRIFF(GK_H_Radius, "FSSGK_H_Radius")
    QZ_FS_ZUGRIFF(Gemein_Flaeche, "FSSGemein_Flaeche")
    QZ_FS_ZUGRIFF(Gemein_Ehemalig, "FSSGemein_Ehemalig")
    QZ_FS_ZUGRIFF(Gemein_Zukunft, "FSSGemein_Zukunft")
    QZ_FS_ZUGRIFF(Kaeufer_Firma, "FSSKaeufer_Firma")
    QZ_FS_ZUGRIFF(Kaeufer_Art, "FSSKaeufer_ART")
#undef QZ_FS_ZUGRIFF
#define QZ_FS_GETRIMMT(Name, Komponente)                                                                               \
    QString Get_##Name() const                                                                                         \
    {                                                                                                                  \
        return Wert(QStringLiteral(Komponente)).trimmed();                                                             \
    }
    QZ_FS_GETRIMMT(Kaeufer_PLZ, "FSSKaeufer_PLZ")
    QZ_FS_GETRIMMT(Kaeufer_Ort, "FSSKaeufer_ORT")
    QZ_FS_GETRIMMT(Kaeufer_Strasse, "FSSKaeufer_STRASSE")
    QZ_FS_GETRIMMT(Kaeufer_HausNr, "FSSKaeufer_HausNR")
    QZ_FS_GETRIMMT(Kaeufer_Vorname, "FSSKaeufer_Vorname")
    QZ_FS_GETRIMMT(Kaeufer_Nachname, "FSSKaeufer_Nachname")
#undef QZ_FS_GETRIMMT
    // The kept check states of the cadastre dialog: 0, 1, 2 grayed.
    int Get_Bruchteilseigentum() const
    {
        return m_bruchteilseigentum;
    }
    int Get_Hauptflurstueck() const
    {
        return m_hauptflurstueck;
    }

    // The options of the derivation of standard land values. The setters
    // refuse 0 for the minimum number and the look-backs (qz::Exception,
    // the stored value stays); the numeric getters raise the conversion
    // error for a stored text that is no number.
    bool GetBRWAbleitung_BereinigterKP() const;
    void SetBRWAbleitung_BereinigterKP(bool Wert);
    bool GetBRWAbleitung_RegJahr() const;
    void SetBRWAbleitung_RegJahr(bool Wert);
    int GetBRWAbleitung_KaufpreisMindestanzahl() const;
    void SetBRWAbleitung_KaufpreisMindestanzahl(int Wert);
    int GetBRWAbleitung_MaximaleRueckschau_KP() const;
    void SetBRWAbleitung_MaximaleRueckschau_KP(int Wert);
    int GetBRWAbleitung_MaximaleRueckschau_BRW() const;
    void SetBRWAbleitung_MaximaleRueckschau_BRW(int Wert);
    int GetBRWAbleitung_Sortierung() const;
    void SetBRWAbleitung_Sortierung(int Wert);

    // --- pages ----------------------------------------------------------------------------
    // The page of a part, null while it was not created.
    TForm_StdTS_Suche *Seite(qz::search::FS_Seite Seite) const;
    // Hides the pages of a tab, and releases them.
    void Schliesse_Seiten(qz::search::FS_Karte Karte);
    void Freigeben_Seiten(qz::search::FS_Karte Karte);
    QWidget *Karte(qz::search::FS_Karte Karte) const;
    bool Karte_Sichtbar(qz::search::FS_Karte Karte) const;

    // --- handlers --------------------------------------------------------------------------
    void PageControl1Change();
    void CB_TeilmarktChange();
    void SpeedButton1Click();
    void SpeedButton7Click();
    void Button1Click();
    void btnAdressenClick();
    void SE_Grdst_OrtExit();
    void SE_Grdst_StrasseExit();
    void BitBtnOpenProfilClick();
    void BitBtnSaveProfileClick();
    void BitBtnFeldauswahlClick();

    // What the sub-dialogs ask for before they are shown modally (tests
    // answer them); null: exec().
    std::function<int(QDialog *Dialog)> Dialog_Zeigen;

    // --- controls --------------------------------------------------------------------------
    TQZ_SearchEdit *Suchedit(const QString &Name) const;
    TQZ_SearchCombo *Auswahlliste(const QString &Name) const;
    QCheckBox *Kasten(const QString &Name) const;
    QTabWidget *PageControl1;
    QWidget *TS_Vertragsdaten;
    QWidget *TS_Freie_Definition;
    QWidget *TS_Historie;
    QComboBox *CB_Teilmarkt;
    QComboBox *CB_Objektart;
    TQZBitBtn *btnAdressen;
    TQZBitBtn *BitBtnOpenProfil;
    TQZBitBtn *BitBtnSaveProfile;
    TQZBitBtn *BitBtnFeldauswahl;
    QWidget *pnlGAAKennung;
    TForm_Suche_Besonderheiten *Besonderheiten;

    // The key lists of the public-use-area dialog (area, former, future).
    QStringList Gemein_Texte[3];
    QStringList Gemein_Schluessel[3];

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int Zeige(QDialog *Dialog);
    void Aufbauen();
    void Knoepfe_Platzieren();
    void Seite_Zuruecksetzen(TForm_StdTS_Suche *Seite);
    void Adressenglyph();
    int Teilmarkt() const;
    int Objektart() const;

    qz::Dienste &m_dienste;
    std::map<qz::search::FS_Seite, QPointer<TForm_StdTS_Suche>> m_seiten;
    std::map<qz::search::FS_Karte, QWidget *> m_karten;
    QPointer<TForm_Suche_Gemeinbedarfsflaechen> m_gemeinbedarf;
    QStringList m_teilmarktTexte, m_teilmarktSchluessel;
    QStringList m_objektartTexte, m_objektartSchluessel;
    int m_bruchteilseigentum = 2;
    int m_hauptflurstueck = 2;
    int m_gaaKennung = -1;
    bool m_gaaFest = false;
};
