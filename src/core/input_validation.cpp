// Validation of an input record: the program's seven rules, then the limits beyond which no
// meaningful numbers come out.
#include "core/input_validation.h"

#include <cmath>
#include <utility>

#include "standards/snow_wind.h"
#include "standards/timber.h"

namespace fidu::core {

namespace {

// Limits beyond which a roof cannot be modelled sensibly (m).
constexpr double kMaxRaspon = 50.0;
// Compared with >, so exactly 1000 m still passes. The message in Limits spells out both 50 m and
// 1000 m as text, so changing a limit here means changing that text too.
constexpr double kMaxDuljina = 1000.0;
// One limit for both eaves and both gable overhangs; its message also carries the 5 m as text.
constexpr double kMaxPrepust = 5.0;

// Returns the key of the first number that is NaN or infinite, plain values before sections, or
// null when all are finite. The keys are string literals, so the pointer stays valid after the
// local tables are gone.
const char* FirstNonFinite(const TFiduUlaz& u, const TOsneMjere& m) {
    // A number left out of this table could slip through as NaN, because tests such as v < 0 or v
    // > max are false for NaN.
    const std::pair<const char*, double> values[] = {
        {"VS", u.VS},
        {"VD", u.VD},
        {"Dz", u.Dz},
        {"MaxRasponPod", u.MaxRasponPod},
        {"Alfa", u.Alfa},
        {"StrehaL", m.StrehaL},
        {"StrehaD", m.StrehaD},
        {"ZabatP", u.ZabatP},
        {"ZabatS", u.ZabatS},
        {"e", u.e},
        {"Hn", u.Hn},
        {"aPod", u.aPod},
        {"Ruka", u.Ruka},
        {"KlijRel", u.KlijRel},
        {"PajRel", u.PajRel},
        {"RazmakSidra", u.RazmakSidra},
        {"Vijenac", u.Vijenac},
        {"DuljKladice", u.DuljKladice},
        {"g", u.g},
        {"sk", u.sk},
        {"A", u.A},
        {"Ce", u.Ce},
        {"Ct", u.Ct},
        {"vb0", u.vb0},
        {"qk", u.qk},
        {"QkSila", u.Qk},
        {"L", m.L},
        {"Duljina", m.Duljina},
    };
    for (const auto& [key, v] : values)
        if (!std::isfinite(v)) return key;
    // Every section is looked at whatever the roof kind, so a NaN in a section this roof does not
    // use still rejects the input.
    const std::pair<const char*, TPresjek> sections[] = {
        {"Rog", u.Rog},           {"Pod", u.Pod},       {"Naz", u.Naz},           {"Stup", u.Stup},
        {"Klij", u.Klij},         {"Ruk", u.Ruk},       {"Klad", u.Klad},         {"Paj", u.Paj},
        {"MalaKlij", u.MalaKlij}, {"Ukruta", u.Ukruta}, {"SljGreda", u.SljGreda},
    };
    // The key names the section, not which of its two sides is at fault.
    for (const auto& [key, p] : sections)
        if (!std::isfinite(p.b) || !std::isfinite(p.h)) return key;
    return nullptr;
}

// Both sides must be strictly above zero; a NaN side gives false, so the callers' !Positive
// rejects it.
bool Positive(const TPresjek& p) {
    return p.b > 0 && p.h > 0;
}

// The rules every roof is held to before the calculation starts.
const char* ProgramRules(const TFiduUlaz& u, const TOsneMjere& m) {
    // Written as a negated "greater than" so that a NaN span or length fails here, before
    // FirstNonFinite has run. An infinite one passes this rule and is reported there by its key.
    // Exactly 0.5 m is refused.
    if (!(m.L > 0.5 && m.Duljina > 0.5))
        return "Raspon i duljina krovišta moraju biti veći od 0,5 m.";
    // Both ends are allowed. A NaN slope makes both comparisons false and is left to
    // FirstNonFinite, while an infinite one already gets this message.
    if (u.Alfa < 5 || u.Alfa > 75) return "Nagib krova mora biti između 5 i 75 stupnjeva.";
    if (u.e < 0.30 || u.e > 1.50) return "Razmak rogova mora biti između 0,30 i 1,50 m.";
    if (u.Rog.b <= 0 || u.Rog.h <= 0) return "Neispravne dimenzije roga.";
    // The purlin must stay more than 0.30 m from the wall plate and from the ridge at half span.
    // With L = 8 m, aPod must lie strictly between 0.30 and 3.70 m; with L of 1.2 m or less no
    // position fits.
    if (u.Tip == TVrstaKrovista::Stolica && u.BrojPod == 2 &&
        !(u.aPod > 0.30 && u.aPod < m.L / 2 - 0.30))
        return "Položaj podrožnice mora biti između nazidnice i sljemena.";
    // The value is in metres, the message in centimetres: 0.05 to 1.0 is 5 to 100 cm.
    if (u.Dz < 0.05 || u.Dz > 1.0) return "Debljina zida mora biti između 5 i 100 cm.";
    if (m.StrehaL < 0 || m.StrehaD < 0 || u.ZabatP < 0 || u.ZabatS < 0)
        return "Prepusti ne mogu biti negativni.";
    return nullptr;
}

// Input that would give no meaningful numbers: lists with nothing chosen, absurd sizes,
// negative loads, sections without area.
const char* Limits(const TFiduUlaz& u, const TOsneMjere& m) {
    const bool stolica = u.Tip == TVrstaKrovista::Stolica;
    if (!PoznataVrsta(u.Tip)) return "Vrsta krovišta nije odabrana.";
    if (stolica && u.BrojPod < 1) return "Broj podrožnica (stolica) nije odabran.";
    // Valid choices run from 0 up to, but not including, the count, so a negative "nothing chosen"
    // index and one past the end are both refused. The snow duration and the terrain category
    // follow the same pattern.
    if (u.Mat < 0 || u.Mat >= standards::BrojRazreda) return "Razred čvrstoće drva nije odabran.";
    if (u.SC < 1 || u.SC > 3) return "Klasa uporabe nije odabrana.";
    if (u.TrajSnijega < 0 || u.TrajSnijega >= standards::BrojTrajanja)
        return "Trajanje opterećenja snijegom nije odabrano.";
    if (u.Teren < 0 || u.Teren >= standards::BrojKategorija)
        return "Kategorija terena nije odabrana.";
    if (m.L > kMaxRaspon || m.Duljina > kMaxDuljina)
        return "Raspon krovišta smije biti najviše 50 m, a duljina najviše 1000 m.";
    if (m.StrehaL > kMaxPrepust || m.StrehaD > kMaxPrepust || u.ZabatP > kMaxPrepust ||
        u.ZabatS > kMaxPrepust)
        return "Prepusti strehe i zabata smiju biti najviše 5 m.";
    // Zero is accepted here. PlausibleRanges tests the same values from 0 upwards, but a negative
    // one gets this message because Limits runs first.
    if (u.g < 0 || u.sk < 0 || u.Ce < 0 || u.Ct < 0 || u.vb0 < 0)
        return "Opterećenja i koeficijenti (g, s_k, C_e, C_t, v_b,0) ne mogu biti negativni.";
    if (u.qk < 0 || u.Qk < 0) return "Uporabno opterećenje krova (q_k, Q_k) ne može biti negativno.";
    if (u.Hn < 0) return "Visina nadozida ne može biti negativna.";
    // Catches zero and negative spacing; a small positive one such as 0.05 m passes here and fails
    // the 0.10 m minimum in PlausibleRanges.
    if (!(u.RazmakSidra > 0)) return "Razmak sidara nazidnice mora biti veći od nule.";
    if (!Positive(u.Naz)) return "Neispravne dimenzije nazidnice.";
    // These sections are required for this roof kind alone, so other kinds may leave them at zero.
    if (stolica) {
        if (!Positive(u.Pod)) return "Neispravne dimenzije podrožnice.";
        if (!Positive(u.Stup)) return "Neispravne dimenzije stupa.";
        if (!Positive(u.Klad)) return "Neispravne dimenzije kladice.";
        if (!(u.DuljKladice > 0)) return "Duljina kladice mora biti veća od nule.";
        // With Ruka at 0 the section is not needed. A negative Ruka skips this test too and is
        // refused by PlausibleRanges.
        if (u.Ruka > 0 && !Positive(u.Ruk)) return "Neispravne dimenzije ruke.";
        if (u.BrojPod >= 2 && !Positive(u.Klij)) return "Neispravne dimenzije kliješta.";
    }
    // A KlijRel of 0.01 or less counts as a roof without ties. TiePieces and SectionSizes repeat
    // this threshold, and the three must agree, or ties would be checked in one place and skipped
    // in another.
    if (u.Tip == TVrstaKrovista::Rozenicko && u.KlijRel > 0.01 && !Positive(u.Klij))
        return "Neispravne dimenzije kliješta.";
    if (u.Tip == TVrstaKrovista::Pajantno && !Positive(u.Paj))
        return "Neispravne dimenzije pajante.";
    return nullptr;
}

// A value and the closed range a real roof keeps it in; outside, the message.
struct TRaspon {
    double value, min, max;
    const char* message;
};

// Both bounds belong to the range. The negated form makes NaN count as outside.
bool Izvan(const TRaspon& r) {
    return !(r.value >= r.min && r.value <= r.max);
}

// Finite but absurd magnitudes overflow somewhere in the calculation, or print numbers of
// hundreds of digits: every number the roof uses stays within what a house roof can have.
const char* PlausibleRanges(const TFiduUlaz& u) {
    const bool stolica = u.Tip == TVrstaKrovista::Stolica;
    // Checked for every roof kind; the order of the rows decides which message is given when
    // several values are out of range.
    const TRaspon always[] = {
        {u.Hn, 0, 5, "Visina nadozida mora biti između 0 i 5 m."},
        {u.Vijenac, 0, 200, "Visina stropa iznad terena mora biti između 0 i 200 m."},
        {u.RazmakSidra, 0.10, 10, "Razmak sidara nazidnice mora biti između 0,10 i 10 m."},
        {u.g, 0, 10, "Težina pokrova g mora biti između 0 i 10 kN/m²."},
        {u.sk, 0, 20, "Opterećenje snijegom s_k mora biti između 0 i 20 kN/m²."},
        {u.qk, 0, 10, "Uporabno opterećenje krova q_k mora biti između 0 i 10 kN/m²."},
        {u.Qk, 0, 20, "Uporabna sila Q_k mora biti između 0 i 20 kN."},
        {u.A, -500, 5000, "Nadmorska visina mora biti između -500 i 5000 m."},
        {u.Ce, 0, 2, "Koeficijent izloženosti C_e mora biti između 0 i 2."},
        {u.Ct, 0, 2, "Toplinski koeficijent C_t mora biti između 0 i 2."},
        {u.vb0, 0, 100, "Osnovna brzina vjetra v_b,0 mora biti između 0 i 100 m/s."},
    };
    for (const TRaspon& r : always)
        if (Izvan(r)) return r.message;
    if (stolica) {
        // The minimum of -1e9 leaves the lower end practically open, so zero or a negative span
        // passes and the message speaks of the maximum alone.
        const TRaspon purlin[] = {
            {u.MaxRasponPod, -1e9, 50, "Najveći raspon podrožnice smije biti najviše 50 m."},
            {u.Ruka, 0, 5, "Projekcija ruke mora biti između 0 i 5 m."},
            {u.DuljKladice, 0.10, 10, "Duljina kladice mora biti između 0,10 i 10 m."},
        };
        for (const TRaspon& r : purlin)
            if (Izvan(r)) return r.message;
    }
    // The message is null because Izvan reads just the value and the bounds; the text is returned
    // here.
    if (u.Tip == TVrstaKrovista::Rozenicko && Izvan({u.KlijRel, -1e9, 1, nullptr}))
        return "Visina kliješta (udio visine krovišta) smije biti najviše 1.";
    if (u.Tip == TVrstaKrovista::Pajantno && Izvan({u.PajRel, -1e9, 1, nullptr}))
        return "Visina pajante (udio visine krovišta) smije biti najviše 1.";
    return nullptr;
}

// The pieces of a tie joint; only where the roof has ties.
const char* TiePieces(const TFiduUlaz& u) {
    // Same condition as for the Klij section in SectionSizes; a roof without ties may carry any
    // piece count.
    const bool ties = (u.Tip == TVrstaKrovista::Stolica && u.BrojPod >= 2) ||
                      (u.Tip == TVrstaKrovista::Rozenicko && u.KlijRel > 0.01);
    if (ties && (u.BrKlijesta < 1 || u.BrKlijesta > 10))
        return "Broj komada kliješta u spoju mora biti između 1 i 10.";
    return nullptr;
}

// Every cross-section the roof is built of, from 1 to 100 cm each way.
const char* SectionSizes(const TFiduUlaz& u) {
    const bool stolica = u.Tip == TVrstaKrovista::Stolica;
    // A null pointer marks a section this roof does not have, and the loop skips it. MalaKlij,
    // Ukruta and SljGreda get their first size check here, so a zero side is reported with the 1
    // to 100 cm message.
    const std::pair<const TPresjek*, const char*> used[] = {
        {&u.Rog, "Dimenzije roga moraju biti između 1 i 100 cm."},
        {&u.Naz, "Dimenzije nazidnice moraju biti između 1 i 100 cm."},
        {&u.MalaKlij, "Dimenzije malih kliješta moraju biti između 1 i 100 cm."},
        {&u.Ukruta, "Dimenzije kosih ukruta moraju biti između 1 i 100 cm."},
        {stolica ? nullptr : &u.SljGreda,
         "Dimenzije sljemene grede moraju biti između 1 i 100 cm."},
        {stolica ? &u.Pod : nullptr, "Dimenzije podrožnice moraju biti između 1 i 100 cm."},
        {stolica ? &u.Stup : nullptr, "Dimenzije stupa moraju biti između 1 i 100 cm."},
        {stolica ? &u.Klad : nullptr, "Dimenzije kladice moraju biti između 1 i 100 cm."},
        {stolica && u.Ruka > 0 ? &u.Ruk : nullptr, "Dimenzije ruke moraju biti između 1 i 100 cm."},
        {(stolica && u.BrojPod >= 2) || (u.Tip == TVrstaKrovista::Rozenicko && u.KlijRel > 0.01)
             ? &u.Klij
             : nullptr,
         "Dimenzije kliješta moraju biti između 1 i 100 cm."},
        {u.Tip == TVrstaKrovista::Pajantno ? &u.Paj : nullptr,
         "Dimenzije pajante moraju biti između 1 i 100 cm."},
    };
    for (const auto& [p, message] : used)
        if (p && (Izvan({p->b, 0.01, 1.0, nullptr}) || Izvan({p->h, 0.01, 1.0, nullptr})))
            return message;
    return nullptr;
}

}  // namespace

// The first message found ends the checks, so their order decides what the user sees when several
// rules are broken.
std::string ValidateInput(const TFiduUlaz& u, const TOsneMjere& m) {
    if (const char* msg = ProgramRules(u, m)) return msg;
    // Must stay ahead of Limits, whose plain < and > comparisons would let a NaN through.
    if (const char* key = FirstNonFinite(u, m))
        return std::string("Neispravan (nekonačan) broj u ulaznom podatku \"") + key + "\".";
    if (const char* msg = Limits(u, m)) return msg;
    if (const char* msg = PlausibleRanges(u)) return msg;
    if (const char* msg = TiePieces(u)) return msg;
    if (const char* msg = SectionSizes(u)) return msg;
    return "";
}

}  // namespace fidu::core
