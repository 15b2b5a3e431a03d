// The main window's commands to the other screens of the program and to the suite's
// sibling programs, and the handler of the voucher-entry menu keys under the user's task
// rights (the window offers no control that raises it).

#include "FhOcx.h"
#include "FilasPlanilla.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "MenuExes.h"
#include "ModImprimirGenerico.h"
#include "PantallasSuite.h"
#include "Pasos.h"
#include "ProgramasSuite.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The voucher-entry menu keys: key, task title, voucher type handed to the sales program.
struct CargaPorTipo
{
    const char *clave;
    const char *tarea;
    const char *tipo;
};
// The entries are plain ASCII because CargaComprobantePorTipo reads them back as Latin-1; an
// accented letter stored as UTF-8 would turn into other characters and the task title would no
// longer match.
constexpr CargaPorTipo CargasPorTipo[]
    = {{"CARGA_FC", "Facturas", "FC"}, {"CARGA_NC", "Notas de Credito", "NC"},
        {"CARGA_ND", "Notas de Debito", "ND"}, {"CARGA_FP", "Facturas Proforma", "FP"}};

// Starts a program through MenuExes, which gets the command as "SHELL:" plus the program. The
// extra parameter is handed over as a local copy, so nothing done to it there reaches the caller's
// string.
void Iniciar(const QString &programa, const QString &adicional)
{
    QString parametro = adicional;
    MenuExes(u"SHELL:"_s + programa, parametro);
}

} // namespace

void FrmCobranzasReparto::ConectarComandos()
{
    // Wraps a handler so that it runs inside EjecutarProtegido under the routine name given. The
    // body is moved into the returned lambda, which must own it because it outlives this call.
    // Each connection has the window as its context, so Qt drops it with the window and the
    // captured pointer is not used afterwards.
    const auto protegido = [](const QString &rutina, std::function<void()> cuerpo) {
        return [rutina, cuerpo = std::move(cuerpo)] { EjecutarProtegido(cuerpo, rutina); };
    };
    connect(CmdReporte, &QPushButton::clicked, this,
        protegido(u"CmdReporte_Click"_s, [this] { CmdReporte_Click(); }));
    connect(cmdControlLiquidacion, &QPushButton::clicked, this,
        protegido(u"cmdControlLiquidacion_Click"_s, [this] { cmdControlLiquidacion_Click(); }));
    connect(CmdReimprimir, &QPushButton::clicked, this,
        protegido(u"CmdReimprimir_Click"_s, [this] { CmdReimprimir_Click(); }));
    connect(CmdCtaCte, &QPushButton::clicked, this,
        protegido(u"CmdCtaCte_Click"_s, [this] { CmdCtaCte_Click(); }));
    // The guide is read when the menu is chosen, not when it is connected, so the parameter
    // follows the box: guide "123" gives " ;@VIAJE=123|;".
    connect(MnuFactura, &QAction::triggered, this, protegido(u"MnuFactura_Click"_s, [this] {
        Iniciar(NombrePrograma(ProgramaSuite::Ventas) + u" @ParametroAdicional="_s,
            u" ;@VIAJE="_s + Guia().trimmed() + u"|;"_s);
    }));
    connect(mnuCargaNC, &QAction::triggered, this,
        protegido(u"mnuCargaNC_Click"_s, [this] { mnuCargaNC_Click(); }));
    connect(MnuCobranza, &QAction::triggered, this, protegido(u"MnuCobranza_Click"_s, [this] {
        Iniciar(NombrePrograma(ProgramaSuite::Cobranzas) + u".EXE"_s,
            u" ;@VIAJE="_s + Guia().trimmed() + u"|;"_s);
    }));
    // The same program as MnuCobranza, told apart by the ending: guide "123" gives "
    // ;@VIAJE=123|;@CBFP".
    connect(MnuCobranzaProforma, &QAction::triggered, this,
        protegido(u"MnuCobranzaProforma_Click"_s, [this] {
            Iniciar(NombrePrograma(ProgramaSuite::Cobranzas) + u".EXE"_s,
                u" ;@VIAJE="_s + Guia().trimmed() + u"|;@CBFP"_s);
        }));
    connect(MnuAnular, &QAction::triggered, this, protegido(u"MnuAnular_Click"_s, [this] {
        Iniciar(
            NombrePrograma(ProgramaSuite::Anulaciones) + u"  @ParametroAdicional=V"_s, QString());
    }));
}

void FrmCobranzasReparto::CmdReporte_Click()
{
    const auto &pantallas = Sesion::Actual().Modulo<PantallasSuite>();
    const bool esReparto = ChkGuia->isChecked();
    // In the trip mode both dates stay empty and the guide alone picks the data; the range is
    // taken from FhOcx1 only in the period mode.
    const QString desde = esReparto ? QString() : FhOcx1->Fh_Desde;
    const QString hasta = esReparto ? QString() : FhOcx1->Fh_Hasta;
    // Tested before the guide check, so the operator is not asked to reload lists for a screen
    // that cannot open.
    if (!pantallas.controlReparto) {
        PantallaNoDisponible(u"Control de Reparto"_s);
        return;
    }
    // The report reads its current-account block from the voucher list: one report, one
    // trip, the one the list was loaded for.
    if (!ListasDeLaGuia())
        return;
    pantallas.controlReparto(this, esReparto, desde, hasta, Guia());
}

void FrmCobranzasReparto::cmdControlLiquidacion_Click()
{
    // A return inside the lambda leaves only the lambda, so code added after this call would still
    // run.
    SeguirSiFalla([&] {
        const auto &pantallas = Sesion::Actual().Modulo<PantallasSuite>();
        if (!pantallas.controlLiquidacion) {
            PantallaNoDisponible(u"Control de Liquidación"_s);
            return;
        }
        pantallas.controlLiquidacion(this, Guia());
    });
}

void FrmCobranzasReparto::CmdReimprimir_Click()
{
    // A property that was never set reads as an empty string, so without a clicked voucher the
    // button does nothing.
    const QString etiqueta = CmdReimprimir->property("Tag").toString();
    if (etiqueta.trimmed().isEmpty())
        return;
    // The tag comes from the voucher list, which holds no receipts.
    QString tipo = etiqueta.left(4);
    // The tag is a four-character type followed by the identifier: "FC  000100001234" splits into
    // "FC  ", its padding kept, and "000100001234".
    ReimprimirComprobante(tipo, etiqueta.mid(4).trimmed(), Guia(), QString());
}

void FrmCobranzasReparto::CmdCtaCte_Click()
{
    SeguirSiFalla([&] {
        const QString cuenta = CmdCtaCte->property("Tag").toString();
        if (cuenta.isEmpty()) {
            Dialogos().MsgBox(u"seleccione una cuenta"_s, vb::OKOnly, QString());
            return;
        }
        Iniciar(NombrePrograma(ProgramaSuite::CuentaCorriente) + u".EXE"_s, cuenta);
    });
}

void FrmCobranzasReparto::mnuCargaNC_Click()
{
    QTreeWidgetItem *fila = FilaSeleccionada();
    // The null test must come first; the totals row is refused too, since it stands for no
    // voucher.
    if (!fila || EsFilaTotales(fila)) {
        Dialogos().MsgBox(
            u"Debe seleccionar un comprobante."_s, vb::Information | vb::OKOnly, u"Aviso"_s);
        return;
    }
    const ClaveDocumento documento = FilasPlanilla::Comprobante(fila).documento;
    const QString id = documento.IdComprobante();
    const QString tipo = documento.Tipo();
    auto &bd = Sesion::Actual().gBD();
    // The customer's account is looked up by the voucher's type and identifier, the latter passed
    // through FormatoSql before it joins the condition.
    const QString cuenta = bd.ObtenerValor(u"V_MV_CPTE"_s, tipo, u"CUENTA"_s, u"TC"_s, 8,
                                 u" IDCOMPROBANTE="_s + bd.FormatoSql(id))
                               .toString();
    // A credit note against an "FP" voucher, in either letter case, is opened as "NCFP"; against
    // "FC" or another type, as "NC".
    const QString marca = tipo.compare(u"FP"_s, Qt::CaseInsensitive) == 0 ? u"NCFP"_s : u"NC"_s;
    // The identifier goes before the type here, the reverse of the reprint tag. Guide "123",
    // voucher "FC" "000100001234" and account "55" give
    // ";@VIAJE=123|@CPTE_AP:000100001234FC|@Cliente=55|;".
    Iniciar(NombrePrograma(ProgramaSuite::Ventas) + u" @ParametroAdicional="_s + marca,
        u";@VIAJE="_s + Guia().trimmed() + u"|@CPTE_AP:"_s + id + tipo + u"|@Cliente="_s + cuenta
            + u"|;"_s);
}

void FrmCobranzasReparto::CargaComprobantePorTipo(const QString &clave)
{
    for (const CargaPorTipo &c : CargasPorTipo) {
        // The key must match exactly, letter case included; an unknown one runs off the end of the
        // table and starts nothing.
        if (clave != QLatin1String(c.clave))
            continue;
        // A task the user does not hold ends here without a word.
        if (!TareaMenuAutorizada(QString::fromLatin1(c.tarea)))
            return;
        // Only the voucher type is sent, without the guide: "CARGA_ND" needs the task "Notas de
        // Debito" and passes "ND".
        Iniciar(NombrePrograma(ProgramaSuite::Ventas) + u".EXE"_s, QString::fromLatin1(c.tipo));
        return;
    }
}
