#pragma once

// The machinery shared by the standard land value record (TBrwFelder) and
// the real-estate reference value record (TIrwFelder): typed fields that
// hold their own value and belong to no dataset, the record that owns them,
// and the list that maps field kinds onto the columns of a dataset row.
// Both records are the same classes under two enumerations of field kinds;
// the named classes live in tbrwfelder.h and tirwfelder.h.

#include "core/qzexception.h"
#include "landvalues/tartbrwfeld.h"
#include "platform/data/dataset.h"
#include "platform/firebird/error.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qz::richtwert {

// --- conversions the fields share --------------------------------------------

// Day numbers counted from 30 December 1899 as day 0, the fraction being the
// time of day (also for days before that date).
QDateTime Tageszahl_zu_Datum(double tage);
double Datum_zu_Tageszahl(const QDateTime &datum);
// General text of a number: up to 15 significant digits, decimal comma.
QString Zahltext(double wert);
// Date texts by data type: short date, long time, or short date followed by
// the long time when the time of day is not 0.
QString Datumstext(double tage, TBrwFeldTyp typ);
// Parses a German date, time or date-and-time text by data type; raises
// qz::EConvertError for a text that is none.
double Datum_aus_Text(const QString &text, TBrwFeldTyp typ);
// Parses a German number text; raises qz::EConvertError.
double Zahl_aus_Text(const QString &text);
// Parses a whole signed decimal number (blanks before it allowed, nothing
// after the digits); false when the text is none or leaves the 32-bit range.
bool Ganzzahl_aus_Text(const QString &text, int &wert);
// Rounds to the nearest integer, halves to the even neighbour.
int Runde_Gerade(double wert);

// Errors of the fields, with the field's name left empty as the records
// never name their fields.
[[noreturn]] void Bereichsfehler(double wert, double minimum, double maximum);
[[noreturn]] void Feld_nicht_gefunden();
[[noreturn]] void Doppelter_Feldname();

template <typename Art>
class FeldBasis;

// What a field asks of the record that holds it.
template <typename Art>
class FelderSchnittstelle
{
public:
    virtual ~FelderSchnittstelle() = default;

protected:
    friend class FeldBasis<Art>;
    virtual void feldEntfernen(FeldBasis<Art> *feld) = 0;
    virtual void pruefeArt(Art art) const = 0;
};

// One field of a record. A field starts null, with kind 0, in no record.
// No getter looks at the null flag: a null field returns its stored value.
template <typename Art>
class FeldBasis
{
public:
    explicit FeldBasis(TBrwFeldTyp typ)
        : m_typ(typ)
    { }
    FeldBasis(const FeldBasis &) = delete;
    FeldBasis &operator=(const FeldBasis &) = delete;
    // A field that is destroyed leaves its record first.
    virtual ~FeldBasis()
    {
        if (m_felder)
            m_felder->feldEntfernen(this);
    }

    virtual bool GetIsNull() const { return m_isNull; }
    virtual bool GetAsBoolean() const = 0;
    virtual double GetAsDateTime() const = 0;
    virtual double GetAsFloat() const = 0;
    virtual int GetAsInteger() const = 0;
    virtual QString GetAsString() const = 0;
    virtual QString GetText() const { return GetAsString(); }
    virtual void SetIsNull(bool isNull) { m_isNull = isNull; }
    virtual void SetAsBoolean(bool wert) = 0;
    virtual void SetAsDateTime(double wert) = 0;
    virtual void SetAsFloat(double wert) = 0;
    virtual void SetAsInteger(int wert) = 0;
    virtual void SetAsString(const QString &wert) = 0;
    virtual void SetText(const QString &text) { SetAsString(text); }
    // Null again; the stored value stays.
    virtual void Clear() { m_isNull = true; }

    TBrwFeldTyp DataType() const { return m_typ; }
    FelderSchnittstelle<Art> *Felder_Basis() const { return m_felder; }

    Art feldArt() const { return m_art; }
    // The record refuses a kind it holds already (the field itself
    // included), before the kind is stored.
    void setFeldArt(Art art)
    {
        if (m_felder)
            m_felder->pruefeArt(art);
        m_art = art;
    }

protected:
    bool m_isNull = true;

private:
    template <typename, typename>
    friend class FelderListe;
    TBrwFeldTyp m_typ;
    Art m_art = static_cast<Art>(0);
    FelderSchnittstelle<Art> *m_felder = nullptr;
};

// A text field; Size 0 keeps texts of any length.
template <class Basis>
class StringFeld : public Basis
{
public:
    StringFeld()
        : Basis(ftString)
    { }
    quint16 Size() const { return m_size; }
    // Only stores the size; a text held already is not cut.
    void SetSize(quint16 size) { m_size = size; }

    QString GetAsString() const override { return m_wert; }
    bool GetAsBoolean() const override { return !m_wert.isEmpty() && QStringLiteral("TYty").contains(m_wert.at(0)); }
    double GetAsDateTime() const override { return Datum_aus_Text(m_wert, ftDateTime); }
    double GetAsFloat() const override { return Zahl_aus_Text(m_wert); }
    int GetAsInteger() const override { return qz::StrToInt(m_wert); }

    void SetAsString(const QString &wert) override
    {
        this->m_isNull = false;
        m_wert = m_size != 0 ? wert.left(m_size) : wert;
    }
    void SetAsBoolean(bool wert) override { SetAsString(wert ? QStringLiteral("T") : QStringLiteral("F")); }
    void SetAsDateTime(double wert) override { SetAsString(Datumstext(wert, ftDateTime)); }
    void SetAsFloat(double wert) override { SetAsString(Zahltext(wert)); }
    void SetAsInteger(int wert) override { SetAsString(QString::number(wert)); }

private:
    quint16 m_size = 0;
    QString m_wert;
};

// The numeric fields: they refuse values outside their bounds.
template <class Basis>
class NumericFeld : public Basis
{
public:
    using Basis::Basis;

    // Numbers are neither truth values nor dates.
    bool GetAsBoolean() const override
    {
        Kein_Boolean();
        return false;
    }
    double GetAsDateTime() const override
    {
        Kein_Datum();
        return 0;
    }
    void SetAsBoolean(bool) override { Kein_Boolean(); }
    void SetAsDateTime(double) override { Kein_Datum(); }

protected:
    [[noreturn]] static void RangeError(double wert, double minimum, double maximum)
    {
        Bereichsfehler(wert, minimum, maximum);
    }
    [[noreturn]] static void Kein_Boolean()
    {
        throw qz::Exception(QStringLiteral("Boolean-Werte können bei Integer-Feldern nicht genutzt werden."));
    }
    [[noreturn]] static void Kein_Datum()
    {
        throw qz::Exception(QStringLiteral("Date/Time-Werte können bei Integer-Feldern nicht genutzt werden."));
    }
};

template <class Basis>
class IntegerFeld : public NumericFeld<Basis>
{
public:
    IntegerFeld()
        : NumericFeld<Basis>(ftInteger)
    { }
    qint32 MinValue() const { return m_min; }
    qint32 MaxValue() const { return m_max; }
    // Both bounds check the value held against the new pair first.
    void SetMinValue(qint32 wert)
    {
        CheckRange(m_wert, wert, m_max);
        m_min = wert;
    }
    void SetMaxValue(qint32 wert)
    {
        CheckRange(m_wert, m_min, wert);
        m_max = wert;
    }

    int GetAsInteger() const override { return m_wert; }
    double GetAsFloat() const override { return m_wert; }
    QString GetAsString() const override { return QString::number(m_wert); }

    void SetAsInteger(int wert) override
    {
        CheckRange(wert, m_min, m_max);
        this->m_isNull = false;
        m_wert = wert;
    }
    void SetAsFloat(double wert) override
    {
        if (!std::isfinite(wert) || std::fabs(wert) > 2147483647.0)
            this->RangeError(wert, m_min, m_max);
        SetAsInteger(Runde_Gerade(wert));
    }
    void SetAsString(const QString &wert) override
    {
        if (wert.isEmpty()) {
            this->Clear();
            return;
        }
        int n = 0;
        if (!Ganzzahl_aus_Text(wert, n))
            throw qz::DatabaseError(QStringLiteral("'%1' ist kein gültiger Integerwert für Feld ''").arg(wert));
        SetAsInteger(n);
    }

    static void CheckRange(qint32 wert, qint32 minimum, qint32 maximum)
    {
        if ((minimum != 0 || maximum != 0) && (wert < minimum || wert > maximum))
            NumericFeld<Basis>::RangeError(wert, minimum, maximum);
    }

private:
    qint32 m_wert = 0;
    qint32 m_min = 0;
    qint32 m_max = 0;
};

template <class Basis>
class FloatFeld : public NumericFeld<Basis>
{
public:
    FloatFeld()
        : NumericFeld<Basis>(ftFloat)
    { }
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    // The bounds are stored without a check.
    void SetMinValue(double wert) { m_min = wert; }
    void SetMaxValue(double wert) { m_max = wert; }

    double GetAsFloat() const override { return m_wert; }
    int GetAsInteger() const override { return Runde_Gerade(m_wert); }
    QString GetAsString() const override { return Zahltext(m_wert); }

    void SetAsFloat(double wert) override
    {
        // a value that is no number at all never enters the record
        if (!std::isfinite(wert))
            this->RangeError(wert, m_min, m_max);
        CheckRange(wert, m_min, m_max);
        this->m_isNull = false;
        m_wert = wert;
    }
    void SetAsInteger(int wert) override { SetAsFloat(wert); }
    void SetAsString(const QString &wert) override
    {
        if (wert.isEmpty()) {
            this->Clear();
            return;
        }
        double x = 0;
        try {
            x = Zahl_aus_Text(wert);
        } catch (const qz::EConvertError &) {
            throw qz::DatabaseError(QStringLiteral("'%1' ist kein gültiger Fließkommawert für Feld ''").arg(wert));
        }
        SetAsFloat(x);
    }

    // No check while both bounds lie below 0.000001.
    static void CheckRange(double wert, double minimum, double maximum)
    {
        if (minimum < 0.000001 && maximum < 0.000001)
            return;
        if (wert < minimum || wert > maximum)
            NumericFeld<Basis>::RangeError(wert, minimum, maximum);
    }

private:
    double m_wert = 0;
    double m_min = 0;
    double m_max = 0;
};

// A date-and-time field holding a day number (whole days, fraction = time
// of day).
template <class Basis>
class DateTimeFeld : public Basis
{
public:
    DateTimeFeld()
        : Basis(ftDateTime)
    { }

    double GetAsDateTime() const override { return m_wert; }
    double GetAsFloat() const override { return m_wert; }
    int GetAsInteger() const override { return static_cast<int>(std::trunc(m_wert)); }
    QString GetAsString() const override { return Datumstext(m_wert, this->DataType()); }
    QString GetText() const override { return GetAsString(); }
    bool GetAsBoolean() const override { Kein_Boolean(); }

    void SetAsDateTime(double wert) override
    {
        if (!std::isfinite(wert))
            throw qz::EConvertError(QStringLiteral("Ungültiger Datumswert."));
        this->m_isNull = false;
        m_wert = wert;
    }
    void SetAsFloat(double wert) override { SetAsDateTime(wert); }
    void SetAsInteger(int wert) override { SetAsDateTime(wert); }
    void SetAsString(const QString &wert) override
    {
        if (wert.isEmpty()) {
            this->Clear();
            return;
        }
        SetAsDateTime(Datum_aus_Text(wert, this->DataType()));
    }
    void SetAsBoolean(bool) override { Kein_Boolean(); }

protected:
    explicit DateTimeFeld(TBrwFeldTyp typ)
        : Basis(typ)
    { }

private:
    [[noreturn]] static void Kein_Boolean()
    {
        throw qz::Exception(QStringLiteral("Boolean-Werte können bei Datums-Feldern nicht genutzt werden."));
    }
    double m_wert = 0;
};

template <class Basis>
class DateFeld : public DateTimeFeld<Basis>
{
public:
    DateFeld()
        : DateTimeFeld<Basis>(ftDate)
    { }
};

// The record: an ordered list of fields it owns; a kind occurs at most once.
template <typename Art, typename Feld>
class FelderListe : public FelderSchnittstelle<Art>
{
public:
    FelderListe() = default;
    FelderListe(const FelderListe &) = delete;
    FelderListe &operator=(const FelderListe &) = delete;
    ~FelderListe() override { Clear(); }

    // Appends the field; the record owns it from now on.
    template <typename F>
    F *Add(std::unique_ptr<F> feld)
    {
        F *f = feld.release();
        m_felder.push_back(f);
        f->m_felder = this;
        return f;
    }
    // Takes the field out; the caller owns it again.
    std::unique_ptr<Feld> Remove(Feld *feld)
    {
        auto it = std::find(m_felder.begin(), m_felder.end(), feld);
        if (it == m_felder.end())
            return nullptr;
        m_felder.erase(it);
        feld->m_felder = nullptr;
        return std::unique_ptr<Feld>(feld);
    }
    // Destroys the fields, last first.
    void Clear()
    {
        while (!m_felder.empty())
            delete m_felder.back(); // its destructor takes it out
    }
    int Count() const { return static_cast<int>(m_felder.size()); }
    Feld *Feld_an(int index) const { return m_felder.at(static_cast<size_t>(index)); }

    Feld *finde(Art art) const
    {
        for (Feld *f : m_felder)
            if (f->feldArt() == art)
                return f;
        return nullptr;
    }
    Feld &nachArt(Art art) const
    {
        Feld *f = finde(art);
        if (!f)
            Feld_nicht_gefunden();
        return *f;
    }

protected:
    void feldEntfernen(FeldBasis<Art> *feld) override
    {
        // called from the field's base destructor: the field is no Feld any
        // more, so the list's entries are compared as base pointers
        auto it = std::find_if(m_felder.begin(), m_felder.end(),
                               [feld](Feld *f) { return static_cast<FeldBasis<Art> *>(f) == feld; });
        if (it != m_felder.end())
            m_felder.erase(it);
        feld->m_felder = nullptr;
    }
    void pruefeArt(Art art) const override
    {
        if (finde(art))
            Doppelter_Feldname();
    }

private:
    std::vector<Feld *> m_felder;
};

// The mapping of field kinds onto the columns of a dataset row. The list
// owns its entries; the dataset is only bound, never owned.
template <typename Art, typename Felder, typename Eintrag, Art Eintrag::*EintragArt, Art StichtagArt>
class DbZuordnungsListe
{
public:
    DbZuordnungsListe() = default;
    DbZuordnungsListe(const DbZuordnungsListe &) = delete;
    DbZuordnungsListe &operator=(const DbZuordnungsListe &) = delete;
    ~DbZuordnungsListe() { Clear(); }

    Eintrag *Add(std::unique_ptr<Eintrag> eintrag)
    {
        m_eintraege.push_back(std::move(eintrag));
        return m_eintraege.back().get();
    }
    Eintrag *Add(Art art, const QString &feldname)
    {
        auto e = std::make_unique<Eintrag>();
        (*e).*EintragArt = art;
        e->Feldname = feldname;
        return Add(std::move(e));
    }
    // Takes the entry out without destroying it.
    std::unique_ptr<Eintrag> Remove(Eintrag *eintrag)
    {
        for (auto it = m_eintraege.begin(); it != m_eintraege.end(); ++it)
            if (it->get() == eintrag) {
                std::unique_ptr<Eintrag> e = std::move(*it);
                m_eintraege.erase(it);
                return e;
            }
        return nullptr;
    }
    // Destroys the entries, last first.
    void Clear()
    {
        while (!m_eintraege.empty())
            m_eintraege.pop_back();
    }
    Eintrag *GetItem(int index) const { return m_eintraege.at(static_cast<size_t>(index)).get(); }
    int Count() const { return static_cast<int>(m_eintraege.size()); }

    void SetDataSet(qz::data::DataSet *dataSet) { m_dataSet = dataSet; }
    qz::data::DataSet *DataSet() const { return m_dataSet; }

    // Reads the bound dataset's current row into the record. A missing or
    // null column clears its kind; a date kept as a whole day number in an
    // integer column passes as a number; everything else passes as text.
    // An error leaves the record filled up to the entry that raised it.
    void Lese_Datensatz(Felder &felder) const
    {
        if (!m_dataSet)
            return;
        for (const auto &e : m_eintraege) {
            const Art art = (*e).*EintragArt;
            qz::data::Field *spalte = m_dataSet->findField(e->Feldname);
            auto &feld = felder.nachArt(art);
            if (!spalte || spalte->isNull())
                feld.Clear();
            else if (art == StichtagArt && feld.DataType() == ftDate && istGanzzahlspalte(*spalte))
                feld.SetAsFloat(spalte->asFloat());
            else
                feld.SetAsString(spalte->asString());
        }
    }

    // Writes the record into the bound dataset's current row (putting it
    // into edit state first) and posts it. A null field clears its column.
    // Column change handlers run in the order of the list. An error leaves
    // the dataset editing with the columns written so far.
    void Schreibe_Datensatz(Felder &felder) const
    {
        if (!m_dataSet)
            return;
        if (!m_dataSet->isEditing())
            m_dataSet->edit();
        for (const auto &e : m_eintraege) {
            const Art art = (*e).*EintragArt;
            auto &feld = felder.nachArt(art);
            qz::data::Field &spalte = m_dataSet->fieldByName(e->Feldname);
            if (feld.GetIsNull())
                spalte.clear();
            else if (art == StichtagArt && feld.DataType() == ftDate && istGanzzahlspalte(spalte))
                spalte.setValue(feld.GetAsFloat());
            else
                spalte.setAsString(feld.GetAsString());
        }
        if (m_dataSet->isEditing())
            m_dataSet->post();
    }

private:
    static bool istGanzzahlspalte(const qz::data::Field &spalte)
    {
        return spalte.dataType() == qz::data::FieldType::SmallInt || spalte.dataType() == qz::data::FieldType::Integer;
    }

    std::vector<std::unique_ptr<Eintrag>> m_eintraege;
    QPointer<qz::data::DataSet> m_dataSet;
};

} // namespace qz::richtwert
