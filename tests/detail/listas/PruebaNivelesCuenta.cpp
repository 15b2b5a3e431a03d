/*
 * Checks the level colour and the neighbouring level positions that two page classes give for an
 * account code. Digitos stores the digits of each level in the configuration table, and Comprobar
 * then puts the same cases to both classes. The digits must be stored before the cases are run.
 */
#include "SesionDePrueba.h"
#include "clsConsCptesVtas.h"
#include "clsCtrlDiff_HTM.h"

namespace {

class NivelesPrueba : public SesionDePrueba
{
protected:
    NivelesPrueba()
        : SesionDePrueba(false)
    { }
    // Values go to the six keys by position, so at most six may be passed; with fewer, the deeper
    // levels have no row. Deleting the old rows first lets a test call this again.
    void Digitos(const QStringList &valores)
    {
        static const char *claves[]
            = {"CAPITULO", "SUBCAPITULO", "RUBRO", "SUBRUBRO", "CUENTA", "SUBCUENTA"};
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'DIGITOS_%'"));
        for (int i = 0; i < valores.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                    "('DATOS', 'DIGITOS_%1', '%2')")
                         .arg(QLatin1String(claves[i]), valores[i]));
    }
};

struct Caso
{
    QString cuenta;
    const char *color;
    // End of the following level, in characters; the deepest level gives its own end.
    qint16 proxima;
    qint16 anterior;
};

template <class Pagina>
void ComprobarEn(const char *clase, const std::vector<Caso> &casos)
{
    const Pagina pagina;
    for (const Caso &c : casos) {
        const std::string caso = std::string(clase) + " '" + c.cuenta.toStdString() + "'";
        EXPECT_EQ(pagina.ObtenerColorNivel(c.cuenta), QLatin1String(c.color)) << caso;
        EXPECT_EQ(pagina.ObtenerProximaCuenta(c.cuenta), c.proxima) << caso;
        EXPECT_EQ(pagina.ObtenerAnteriorCuenta(c.cuenta), c.anterior) << caso;
    }
}

// Both page classes answer alike.
void Comprobar(const std::vector<Caso> &casos)
{
    ComprobarEn<clsConsCptesVtas>("clsConsCptesVtas", casos);
    ComprobarEn<clsCtrlDiff_HTM>("clsCtrlDiff_HTM", casos);
}

} // namespace

TEST_F(NivelesPrueba, LaTablaDeNiveles)
{
    // Positions 1, 2, 3, 5, 8, 12.
    Digitos({"1", "1", "1", "2", "3", "4"});
    Comprobar({
        {"", "#f9aba9", 1, 0}, {"1", "#f9aba9", 2, 0}, {"11", "#f0aaa8", 3, 1},
        {"111", "#f0bab7", 5, 2}, {"1110", "#f0cac6", 8, 3}, {"11101", "#f0cac6", 8, 3},
        {"111010", "#ffcac4", 12, 5}, {"11101000", "#ffcac4", 12, 5},
        {"111010001", "#ffcac3", 12, 8}, {"111010000001", "#ffcac3", 12, 8},
        {"1110100000011", "#f0cac0", 12, 12}, {"1 ", "#f0aaa8", 3, 1}, // a trailing blank counts
    });
}

TEST_F(NivelesPrueba, PrimerNivelMasLargoQueUnaCuentaCorta)
{
    // The levels end at 3, 5, 6, 7, 8 and 9. A code of two characters, shorter than the first
    // level, is expected at the second: 6 next, 3 before.
    Digitos({"3", "2", "1", "1", "1", "1"});
    Comprobar({{"11", "#f0aaa8", 6, 3}, {"111", "#f9aba9", 5, 0}});
}

TEST_F(NivelesPrueba, SinDigitosConfiguradosYUnCambioSeLeeEnLaLlamadaSiguiente)
{
    // With no rows the positions are 0, and any code but the empty one gets the colour used beyond
    // the last level.
    Digitos({});
    Comprobar({{"", "#f9aba9", 0, 0}, {"1", "#f0cac0", 0, 0}, {"112010001", "#f0cac0", 0, 0}});
    Digitos({"1", "1", "1", "2", "3", "4"});
    Comprobar({{"112010001", "#ffcac3", 12, 8}});
}

TEST_F(NivelesPrueba, UnDesbordamientoLlegaAlQueLlama)
{
    // 30000 + 30000 = 60000 does not fit a qint16, whose largest value is 32767.
    Digitos({"30000", "30000"});
    EXPECT_THROW(clsConsCptesVtas().ObtenerColorNivel(QStringLiteral("1")), ErrorVB);
    EXPECT_THROW(clsCtrlDiff_HTM().ObtenerAnteriorCuenta(QStringLiteral("1")), ErrorVB);
}
