#pragma once

#include <QDateTime>
#include <QString>

// One cell of the statistics module's value matrix: a typed value with the
// key of the database row it was read from. Two cells of one column with
// the same key hold the same value read twice (a contract row repeated by a
// joined table); Wiederholung marks the later ones.
class TStatistikmodulBerechnungsWert
{
public:
    // Kind codes, equal to TEingabefeld::Werttyp of the column's field.
    enum Typ { Ganzzahl = 0, Dezimal = 1, Datum = 2, Gruppierung = 3, Text = 4 };

    virtual ~TStatistikmodulBerechnungsWert() = default;

    virtual int Werttyp() const = 0;
    virtual void Anzeigetext(QString &text) const = 0;
    QString Anzeigetext() const
    {
        QString t;
        Anzeigetext(t);
        return t;
    }

    // qz::Exception "Es wurde keine ID für die Spalte eingetragen." without a key.
    int Get_ID() const;
    bool ID_Gesetzt() const { return m_idGesetzt; }
    void Setze_ID(int id)
    {
        m_id = id;
        m_idGesetzt = true;
    }
    bool Wiederholung = true;

    // The number a cell holds: a whole or decimal number, a date as its day
    // number; false for an empty cell and for texts.
    static bool Zahlenwert(const TStatistikmodulBerechnungsWert *wert, long double &zahl);

private:
    int m_id = 0;
    bool m_idGesetzt = false;
};

// The cells of a number or date: the value, its kind code and the mask it
// is shown with (an empty mask: the kind's own form). Zelle is the cell
// class itself, so that the factories give it back.
template <class Zelle, class Wert, int Kind>
class TStatistikmodulBerechnungsWertMitMaske : public TStatistikmodulBerechnungsWert
{
public:
    explicit TStatistikmodulBerechnungsWertMitMaske(Wert wert)
        : m_wert(wert)
    { }
    static Zelle *Create_Mit_ID(int id, Wert wert) { return Create_Mit_Anzeigetext(id, QString(), wert); }
    // masks are short texts of at most 255 characters
    static Zelle *Create_Mit_Anzeigetext(int id, const QString &maske, Wert wert)
    {
        auto *w = new Zelle(wert);
        w->Setze_ID(id);
        w->Maske = maske.size() > 255 ? maske.left(255) : maske;
        return w;
    }
    int Werttyp() const override { return Kind; }
    void Anzeigetext(QString &text) const override { text = Zelle::Anzeigetext_Von(m_wert, Maske); }
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    QString Maske;

protected:
    Wert m_wert;
};

// A whole number; shown with its mask in the manner of FormatFloat, or as
// its digits without one.
class TStatistikmodulBerechnungsWertInt
    : public TStatistikmodulBerechnungsWertMitMaske<TStatistikmodulBerechnungsWertInt, qint32,
                                                    TStatistikmodulBerechnungsWert::Ganzzahl>
{
public:
    using TStatistikmodulBerechnungsWertMitMaske::TStatistikmodulBerechnungsWertMitMaske;
    qint32 GetWert() const { return m_wert; }
    static QString Anzeigetext_Von(qint32 wert, const QString &maske);
};

// A decimal number; without a mask shown with three decimals.
class TStatistikmodulBerechnungsWertFloat
    : public TStatistikmodulBerechnungsWertMitMaske<TStatistikmodulBerechnungsWertFloat, double,
                                                    TStatistikmodulBerechnungsWert::Dezimal>
{
public:
    using TStatistikmodulBerechnungsWertMitMaske::TStatistikmodulBerechnungsWertMitMaske;
    double GetWert() const { return m_wert; }
    static QString Anzeigetext_Von(double wert, const QString &maske);
};

// A date (days since 30.12.1899, as the database's dialect-1 dates are
// read); without a mask shown in the short date format.
class TStatistikmodulBerechnungsWertDatum
    : public TStatistikmodulBerechnungsWertMitMaske<TStatistikmodulBerechnungsWertDatum, double,
                                                    TStatistikmodulBerechnungsWert::Datum>
{
public:
    using TStatistikmodulBerechnungsWertMitMaske::TStatistikmodulBerechnungsWertMitMaske;
    double Get_Datum() const { return m_wert; }
    static QString Anzeigetext_Von(double wert, const QString &maske);
    // The day number of a date and time, and back.
    static double Tageszahl(const QDateTime &zeit);
    static QDateTime Zeitpunkt(double tage);
};

// A text; a grouping value is the same with its own kind code.
class TStatistikmodulBerechnungsWertString : public TStatistikmodulBerechnungsWert
{
public:
    TStatistikmodulBerechnungsWertString(int id, const QString &text, int typ = Text)
        : m_text(text)
        , m_typ(typ)
    {
        Setze_ID(id);
    }
    int Werttyp() const override { return m_typ; }
    void Anzeigetext(QString &text) const override { text = m_text; }
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    const QString &GetWert() const { return m_text; }

private:
    QString m_text;
    int m_typ;
};

class TStatistikmodulBerechnungsWertGruppierung : public TStatistikmodulBerechnungsWertString
{
public:
    TStatistikmodulBerechnungsWertGruppierung(int id, const QString &text)
        : TStatistikmodulBerechnungsWertString(id, text, Gruppierung)
    { }
};
