#include "GrabacionArticulo.h"

#include "CodigosTablas.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "ErroresConexion.h"
#include "FechaServidor.h"
#include "ImagenesArticulo.h"
#include "ManejoErrores.h"
#include "ModGlobal.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Replicacion.h"
#include "Rt_ImgThumbs.h"
#include "ScriptTransaccion.h"
#include "ServicioDialogos.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace {

const QString kArticulos = QStringLiteral("V_MA_ARTICULOS");

bool EsSi(const QString &clave)
{
    return Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// A price class names a column ("Precio" followed by it): only 1 to 10 are columns.
QString Clase(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 10 ? QString::number(n) : QStringLiteral("1");
}

QString Ancho(const QString &texto, int n)
{
    return clsUtilidades::TextoAncho(texto.trimmed(), n);
}

// A code made a weighing-scale barcode: digits padded with zeros to the code width.
QString CodigoBalanza(const QString &codigo, int largo)
{
    const QString c = codigo.trimmed();
    bool digitos = !c.isEmpty();
    for (const QChar ch : c)
        digitos = digitos && ch.isDigit();
    return digitos ? c.rightJustified(largo, QLatin1Char('0')) : c;
}

// The columns of one statement, each with its literal.
struct Columnas
{
    QStringList nombres;
    QStringList valores;
    void Poner(const QString &nombre, const QString &literal)
    {
        nombres << nombre;
        valores << literal;
    }
    QString Insert(const QString &tabla) const
    {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla, nombres.join(QLatin1Char(',')), valores.join(QLatin1Char(',')));
    }
    QString Update(const QString &tabla, const QString &condicion) const
    {
        QStringList pares;
        for (int i = 0; i < nombres.size(); ++i)
            pares << nombres[i] + QStringLiteral(" = ") + valores[i];
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(tabla, pares.join(QLatin1Char(',')), condicion);
    }
};

} // namespace

std::optional<Moneda> ImporteDeCaja(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Moneda();
    try {
        return Moneda::Leer(texto.trimmed());
    } catch (const ErrorVB &) {
        return std::nullopt; // too large for an amount
    }
}

QString ErrorImportes(const PantallaArticulo &p)
{
    const struct
    {
        const QString *texto;
        const char *nombre;
    } cajas[] = {{&p.Costo, "El costo"}, {&p.Precio, "El precio de venta"},
        {&p.TasaIVA, "La alícuota de IVA"}, {&p.Utl_P1, "La utilidad"}};
    for (const auto &c : cajas)
        if (!ImporteDeCaja(*c.texto))
            return QStringLiteral("%1 debe ser un número: \"%2\" no lo es.")
                .arg(QString::fromUtf8(c.nombre), c.texto->trimmed());
    return {};
}

AjustesArticulo AjustesArticulo::Leer(
    const QString &carpetaImagenes, int largoCodigo, bool esCompras)
{
    AjustesArticulo a;
    a.EsCompras = esCompras;
    a.EsRetail = EsSi(QStringLiteral("RETAIL"));
    a.MaestroConIva = EsSi(QStringLiteral("MaestroArticuloConIva"));
    a.CodigoBarraAutomatico = EsSi(QStringLiteral("CodigoBarraAutomatico"));
    a.ClasePrecio = Clase(Cfg(QStringLiteral("ClasePrecioVenta")));
    if (a.EsRetail)
        a.ClaseProveedor = Clase(Cfg(QStringLiteral("ClasePrecioListaProv")));
    if (!esCompras)
        a.Lista = Cfg(QStringLiteral("Fond_ListaPR")).trimmed();
    a.LargoCodigo = largoCodigo;
    a.CarpetaImagenes = carpetaImagenes;
    return a;
}

GrabacionArticulo::GrabacionArticulo(clsAccesoDatos &bd, AjustesArticulo ajustes)
    : bd_(bd)
    , a_(std::move(ajustes))
{ }

void GrabacionArticulo::Avisar(const QString &texto)
{
    Dialogos().MsgBox(texto, vb::OKOnly, QCoreApplication::applicationName());
}

bool GrabacionArticulo::HuboErrores()
{
    if (bd_.Conexion().Errors().Count() == 0)
        return false;
    Avisar(bd_.Conexion().Errors().Item(0).Description);
    return true;
}

QString GrabacionArticulo::NombreLista() const
{
    return bd_
        .ObtenerValor(QStringLiteral("V_MA_PRECIOSCAB"), Ancho(a_.Lista, 4),
            QStringLiteral("Nombre"), QStringLiteral("IdLista"), 8)
        .toString();
}

bool GrabacionArticulo::TablaCodigo(const QString &tabla, const QString &columna,
    const QString &codigo, const QString &descripcionCaja, const QString &descripcionGuardada,
    const QString &sinDescripcion, const Sentencia &paso)
{
    const QString descripcion = descripcionCaja.trimmed();
    // The row is made when it is missing, with the box's description (or the stored one).
    if (!paso([&] {
            if (bd_.ExisteRegistro(tabla, codigo, columna, nullptr, 8))
                return;
            QString nueva = descripcion;
            if (nueva.isEmpty())
                nueva = descripcionGuardada.trimmed();
            if (nueva.isEmpty())
                nueva = sinDescripcion;
            bd_.Ejecutar(QStringLiteral("insert into %1 (%2, descripcion) values (%3,%4)")
                             .arg(tabla, columna, bd_.FormatoSql(codigo), bd_.FormatoSql(nueva)));
            HuboErrores();
        }))
        return false;
    // The code on file takes the description of its box; a blank box leaves its name alone.
    return paso([&] {
        if (descripcion.isEmpty() || !bd_.ExisteRegistro(tabla, codigo, columna, nullptr, 8))
            return;
        bd_.Ejecutar(QStringLiteral("update %1 set descripcion = %2 where %3 = %4")
                         .arg(tabla, bd_.FormatoSql(descripcion), columna, bd_.FormatoSql(codigo)));
        HuboErrores();
    });
}

bool GrabacionArticulo::CodigosTablas(PantallaArticulo &p, const Sentencia &paso, bool creacion)
{
    struct Tipo
    {
        const char *tabla, *columna, *sinDescripcion;
        QString *codigo, *descripcion, *guardada;
    };
    Tipo tipos[] = {
        {"v_ta_rubros", "idrubro", "", &p.IdRubro, &p.DescRubro, &p.LblRubro},
        {"v_ta_TipoArticulo", "idTipo", "", &p.IdTipo, &p.DescTipo, &p.LblTipo},
        {"v_ta_unidad", "idunidad", "UNIDAD", &p.IdUnidad, &p.DescUnidad, &p.LblUnidad},
    };
    // A new article names its code-table rows with the description as the code search left
    // it (without apostrophes, double quotes and commas); an update with its box's text.
    QString descripciones[std::size(tipos)];
    for (std::size_t i = 0; i < std::size(tipos); ++i)
        descripciones[i] = *tipos[i].descripcion;
    for (int pasada = 0; pasada < 2; ++pasada)
        for (std::size_t i = 0; i < std::size(tipos); ++i) {
            Tipo &t = tipos[i];
            if (t.codigo->trimmed().isEmpty() && !t.descripcion->trimmed().isEmpty() && !paso([&] {
                    QString d = t.descripcion->trimmed();
                    *t.codigo = ElCodigo(bd_, QLatin1String(t.tabla), d);
                    if (creacion)
                        descripciones[i] = d;
                }))
                return false;
        }
    if (p.IdUnidad.trimmed().isEmpty())
        p.IdUnidad = QStringLiteral("UD");
    // A code left blank is the blank code at its width, in its box, its table and the row.
    for (std::size_t i = 0; i < std::size(tipos); ++i) {
        Tipo &t = tipos[i];
        *t.codigo = Ancho(*t.codigo, 4);
        if (!TablaCodigo(QLatin1String(t.tabla), QLatin1String(t.columna), *t.codigo,
                descripciones[i], *t.guardada, QLatin1String(t.sinDescripcion), paso))
            return false;
    }
    return true;
}

QString GrabacionArticulo::LiteralImporte(const QString &t) const
{
    return t.trimmed().isEmpty() ? QStringLiteral("NULL")
                                 : bd_.FormatoSql(ImporteDeCaja(t)->ATexto(), QStringLiteral("@"));
}

QString GrabacionArticulo::LiteralMonto(const QString &t) const
{
    return bd_.FormatoSql(ImporteDeCaja(t).value_or(Moneda()).ATexto(), QStringLiteral("@"));
}

QString GrabacionArticulo::LiteralTexto(const QString &t) const
{
    return t.trimmed().isEmpty() ? QStringLiteral("NULL") : bd_.FormatoSql(t.trimmed());
}

QString GrabacionArticulo::LiteralCodigo(const QString &t, int ancho) const
{
    return t.trimmed().isEmpty() ? QStringLiteral("NULL") : bd_.FormatoSql(Ancho(t, ancho));
}

bool GrabacionArticulo::CodigoOcupado(const QString &codigo25)
{
    QString copia = codigo25;
    bool porCodigo = false;
    QString desc, unidad, lote;
    double cantidad = 0;
    Moneda importe;
    int modo = 0;
    return BuscarArticulo(
        copia, nullptr, true, porCodigo, desc, {}, unidad, {}, cantidad, importe, lote, {}, modo);
}

QString GrabacionArticulo::ProximoCodigoLibre(const QString &candidato)
{
    QString resultado = candidato;
    try {
        Recordset rs;
        bd_.AbrirRecordset(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS where idarticulo "
                                          "> %1 and (left(idarticulo,1) = ' ') ORDER BY "
                                          "IDARTICULO ASC")
                               .arg(bd_.FormatoSql(Ancho(QStringLiteral("1"), 25))),
            rs);
        QString anterior;
        while (!rs.Eof()) {
            if (Ceder)
                Ceder();
            const QString id = rs.Valor(QStringLiteral("IDARTICULO")).toString();
            if (clsUtilidades::EsNumero(id)
                && clsUtilidades::ValorMoneda(anterior) + Moneda::DesdeEntero(1)
                    != clsUtilidades::ValorMoneda(id)) {
                if (MostrarCodigo)
                    MostrarCodigo(
                        (clsUtilidades::ValorMoneda(anterior) + Moneda::DesdeEntero(1)).ATexto());
                if (!anterior.isEmpty())
                    break;
            }
            anterior = id;
            rs.MoveNext();
        }
        if (clsUtilidades::EsNumero(anterior))
            resultado = (clsUtilidades::ValorMoneda(anterior) + Moneda::DesdeEntero(1)).ATexto();
        if (CodigoOcupado(Ancho(resultado, 25)))
            resultado = (clsUtilidades::ValorMoneda(
                             bd_.MaximoValor(kArticulos, QStringLiteral("IDARTICULO"), 8))
                + Moneda::DesdeEntero(1))
                            .ATexto();
    } catch (const ErrorVB &) {
        // a failing read leaves the candidate as it came
    }
    return resultado;
}

QString GrabacionArticulo::NuevoCodigo()
{
    return *NuevoCodigo([](const std::function<void()> &sentencia) {
        sentencia();
        return true;
    });
}

std::optional<QString> GrabacionArticulo::NuevoCodigo(const Sentencia &paso)
{
    const QString condicion
        = QStringLiteral("SUBSTRING(IDARTICULO,1,1) = ' ' AND CHARINDEX('e',IDARTIculo,1) = 0");
    // The code after the highest one, at its width; a null maximum gives 1. Inside the search
    // for a free code the candidate always moves on: a maximum that gives no code above the
    // taken one (a null one, or one that reads as a smaller number) gives the taken one plus 1.
    const auto siguiente = [](const QVariant &maximo, const QString &tomado) {
        const QString m = maximo.isNull() ? QString() : maximo.toString().trimmed();
        QString c = QString::number(qint64(clsUtilidades::ValorDoble(m)) + 1);
        if (m.size() > c.size())
            c = c.rightJustified(m.size(), QLatin1Char('0'));
        const qint64 t = tomado.toLongLong();
        if (!tomado.isEmpty() && c.toLongLong() <= t)
            c = QString::number(t + 1).rightJustified(tomado.size(), QLatin1Char('0'));
        return c;
    };
    // The highest generated code that also meets `filtro`, read as a statement of its own.
    const auto leerMaximo = [&](const QString &filtro, QVariant &maximo) {
        return paso([&] {
            Recordset rs;
            bd_.AbrirRecordset(
                QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE ")
                    + filtro + condicion,
                rs);
            maximo = rs.Eof() ? QVariant() : rs.Valor(QStringLiteral("MAXIMO"));
        });
    };
    // A maximum that cannot be read, answered with Ignore, is the null one: the candidate 1.
    QVariant maximo;
    if (!leerMaximo({}, maximo))
        return std::nullopt;
    QString candidato = siguiente(maximo, {});
    if (candidato.size() > 7)
        candidato = ProximoCodigoLibre(candidato);
    for (;;) {
        // An existence test that fails, answered with Ignore, ends the search.
        bool ocupado = false;
        if (!paso([&] {
                ocupado = bd_.ExisteRegistro(
                    kArticulos, Ancho(candidato, 25), QStringLiteral("IdArticulo"));
            }))
            return std::nullopt;
        if (!ocupado)
            break;
        QVariant mayor;
        if (!leerMaximo(
                QStringLiteral("IDARTICULO > %1 and ").arg(bd_.FormatoSql(Ancho(candidato, 25))),
                mayor))
            return std::nullopt;
        candidato = siguiente(mayor, candidato);
        if (Progreso)
            Progreso(QStringLiteral("Buscando Codigo ") + Ancho(candidato, 25));
        if (Ceder)
            Ceder();
    }
    return candidato;
}

void GrabacionArticulo::OlvidarImagen(
    const QString &nombre, const QString &guardada, const QString &codigo25)
{
    RutaThumbnail(a_.CarpetaImagenes, nombre, 0);
    bd_.Ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = NULL WHERE IDARTICULO = "
                                "%1 AND RUTAIMAGEN = %2")
                     .arg(bd_.FormatoSql(codigo25), bd_.FormatoSql(guardada)));
    HuboErrores();
}

void GrabacionArticulo::GuardarImagen(PantallaArticulo &p, const QString &codigo25)
{
    // The thumbnails do not make names file-safe: the stored name is made safe here.
    const QString nombre = NombreArchivoSeguro(codigo25.trimmed());
    const QString ruta = p.RutaImagen.trimmed();
    if (ruta.isEmpty()) {
        RutaThumbnail(a_.CarpetaImagenes, nombre, 0);
        bd_.Ejecutar(
            QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = NULL WHERE IDARTICULO = %1")
                .arg(bd_.FormatoSql(codigo25)));
        HuboErrores();
        return;
    }
    // A file that is no picture, or a picture too large or too damaged to read, would be
    // copied and give no thumbnails: it is refused before anything is copied, and the
    // article keeps no trace of it.
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    if (!lector.canRead()) {
        Avisar(QStringLiteral("No se pudo cargar la imagen %1\r\nen %2\r\nEl archivo no es una "
                              "imagen que se pueda leer")
                   .arg(ruta, a_.CarpetaImagenes));
        return;
    }
    if (lector.read().isNull()) {
        Avisar(QStringLiteral("No se pudo cargar la imagen %1\r\nen %2\r\nLa imagen es demasiado "
                              "grande o está dañada")
                   .arg(ruta, a_.CarpetaImagenes));
        return;
    }
    QString carpeta = a_.CarpetaImagenes;
    QString guardada;
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    if (!GeneraThumbs(carpeta, ruta, nombre, 0, guardada, true)) {
        // A failed copy has been told already; a copy made whose thumbnails failed is told
        // here, and the copy and the thumbnails written go with it.
        const QFileInfo copia(RutaCompletaImagen(guardada));
        if (copia.exists() && copia.lastModified() >= antes) {
            OlvidarImagen(nombre, guardada, codigo25);
            Avisar(QStringLiteral("No se pudieron generar las miniaturas de la imagen %1\r\nen %2")
                       .arg(ruta, carpeta));
        }
        return;
    }
    bd_.Ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IMAGEN = NULL, DESDETRIGGER = 1, "
                                "RUTAIMAGEN = %1 WHERE IDARTICULO = %2")
                     .arg(bd_.FormatoSql(guardada), bd_.FormatoSql(codigo25)));
    if (!HuboErrores())
        p.RutaImagen = guardada;
    else
        OlvidarImagen(nombre, guardada, codigo25);
}

void GrabacionArticulo::ReplicarArticulo(const QString &codigo25)
{
    QString tabla = kArticulos;
    ActualizaGEmpresas(tabla, 2, bd_.FormatoSql(codigo25));
}

void GrabacionArticulo::ReplicarPrecio(const QString &codigo25)
{
    QString precios = QStringLiteral("V_MA_PRECIOS");
    ActualizaGEmpresas(precios, 2, bd_.FormatoSql(Ancho(a_.Lista, 4)),
        bd_.FormatoSql(a_.TipoLista()), bd_.FormatoSql(codigo25));
}

bool GrabacionArticulo::PasoAlta(const std::function<void()> &cuerpo, bool *ignorado)
{
    return EjecutarPaso(
        QStringLiteral("AltaArticulos"), cuerpo, [ignorado](const ErrorVB &error, const QString &) {
            const int respuesta = RegistraError(error, -1, QStringLiteral("AltaArticulos"));
            if (respuesta == vb::Ignore && ignorado)
                *ignorado = true;
            return respuesta;
        });
}

bool GrabacionArticulo::PasoActualizacion(const QString &campo, const std::function<void()> &cuerpo)
{
    return EjecutarPaso(QStringLiteral("ActualizarDatos"), cuerpo,
        [this, campo](const ErrorVB &error, const QString &) {
            const int respuesta = MostrarErrorDatos(error, campo);
            if (respuesta != vb::Retry && respuesta != vb::Ignore && respuesta != vb::Abort
                && Enfocar)
                Enfocar(campo);
            return respuesta;
        });
}

ResultadoGrabacionArticulo GrabacionArticulo::AltaArticulos(PantallaArticulo &p)
{
    const Sentencia paso = [this](const std::function<void()> &cuerpo) { return PasoAlta(cuerpo); };
    const QString barra = p.Codigo.trimmed();
    const QString descripcion = p.Descripcion.trimmed();
    // A known article goes to the update; a failing test answered with Ignore too.
    bool existente = false;
    if (!barra.isEmpty()) {
        // a barcode not on file: a new article, whatever the description; the flags stay
        if (!PasoAlta(
                [&] {
                    existente = bd_.ExisteRegistro(
                        kArticulos, Ancho(barra, 25), QStringLiteral("codigobarra"));
                },
                &existente))
            return {};
        if (existente && !paso([&] {
                p.IdArticulo
                    = bd_.ObtenerValor(kArticulos, Ancho(barra, 25), QStringLiteral("IDARTICULO"),
                             QStringLiteral("codigobarra"), 8)
                          .toString()
                          .trimmed();
            }))
            return {};
    } else if (!descripcion.isEmpty()) {
        Recordset rs;
        if (!PasoAlta(
                [&] {
                    existente = bd_.ExisteRegistro(
                        kArticulos, descripcion, QStringLiteral("DESCRIPCION"), &rs);
                },
                &existente))
            return {};
        if (existente && !paso([&] {
                p.IdArticulo = rs.Valor(QStringLiteral("IDARTICULO")).toString().trimmed();
            }))
            return {};
        if (!existente) {
            p.ArticuloNuevo = true;
            p.ArticuloExiste = false;
        }
    }
    if (existente) {
        p.ArticuloExiste = true;
        p.ArticuloNuevo = false;
        return ActualizarDatos(p);
    }

    const std::optional<QString> nuevo = NuevoCodigo(paso);
    if (!nuevo)
        return {};
    const QString candidato = *nuevo;
    const QString codigo25 = Ancho(candidato, 25);
    p.IdArticulo = candidato;
    bool ocupado = false;
    if (!paso([&] { ocupado = CodigoOcupado(codigo25); }))
        return {};
    if (ocupado) {
        Dialogos().MsgBox(QStringLiteral("Error al obtener el nuevo codigo %1\r\nNo se pudo "
                                         "dar de alta automaticamente")
                              .arg(codigo25),
            vb::Critical, QStringLiteral("Atención"));
        return {};
    }

    if (!CodigosTablas(p, paso, true))
        return {};
    bool insertado = false;
    if (!paso([&] { insertado = InsertarArticulo(p, codigo25, barra, descripcion); }))
        return {};
    if (!insertado)
        return {}; // no article row: nothing more is written for it

    // The row goes to the group's other databases after each change made to it here; one
    // that neither the picture nor the barcode changed goes once, before its price row.
    // A statement left after the row went in reports the save as not done: the values stay
    // on screen, and the next F2 updates the article now on file.
    const ResultadoGrabacionArticulo sinTerminar{false, codigo25, true};
    bool replicado = false;
    if (p.TieneImagen) {
        if (!paso([&] { GuardarImagen(p, codigo25); }))
            return sinTerminar;
        if (!paso([&] { ReplicarArticulo(codigo25); }))
            return sinTerminar;
        replicado = true;
    }
    if (p.Pesable && barra.isEmpty()) {
        p.Codigo = CodigoBalanza(candidato, a_.LargoCodigo);
        if (!paso([&] {
                bd_.Ejecutar(
                    QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 1, CODIGOBARRA = %1 "
                                   "WHERE IDARTICULO = %2")
                        .arg(bd_.FormatoSql(Ancho(p.Codigo, 25)), bd_.FormatoSql(codigo25)));
                HuboErrores();
            }))
            return sinTerminar;
        if (!paso([&] { ReplicarArticulo(codigo25); }))
            return sinTerminar;
        replicado = true;
    }
    if (!replicado && !paso([&] { ReplicarArticulo(codigo25); }))
        return sinTerminar;
    if (!FilaPrecioAlta(p, codigo25, descripcion, paso))
        return sinTerminar;
    return {true, codigo25, true};
}

bool GrabacionArticulo::InsertarArticulo(const PantallaArticulo &p, const QString &codigo25,
    const QString &barra, const QString &descripcion)
{
    const QString fecha = bd_.FormatoSql(FechaServidor());
    const auto importe = [this](const QString &t) { return LiteralImporte(t); };
    const auto texto = [this](const QString &t) { return LiteralTexto(t); };
    const auto codigo = [this](const QString &t, int n) { return LiteralCodigo(t, n); };
    Columnas c;
    c.Poner(QStringLiteral("IdArticulo"), bd_.FormatoSql(codigo25));
    c.Poner(QStringLiteral("DesdeTrigger"), QStringLiteral("0"));
    c.Poner(QStringLiteral("CodigoBarra"), codigo(barra, 25));
    c.Poner(QStringLiteral("Descripcion"), bd_.FormatoSql(descripcion));
    c.Poner(QStringLiteral("IdUnidad"), codigo(p.IdUnidad, 4));
    c.Poner(QStringLiteral("UsaSerie"), QStringLiteral("0"));
    c.Poner(QStringLiteral("UsaLote"), QStringLiteral("0"));
    c.Poner(QStringLiteral("Exento"), p.Exento ? QStringLiteral("1") : QStringLiteral("0"));
    c.Poner(QStringLiteral("Suspendido"), QStringLiteral("0"));
    c.Poner(QStringLiteral("Pesable"), p.Pesable ? QStringLiteral("1") : QStringLiteral("0"));
    c.Poner(QStringLiteral("idTipo"), bd_.FormatoSql(Ancho(p.IdTipo, 4)));
    c.Poner(QStringLiteral("idRubro"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
    c.Poner(QStringLiteral("fhultimocosto"), fecha);
    c.Poner(QStringLiteral("fhalta"), fecha);
    c.Poner(QStringLiteral("Costo"), importe(p.Costo));
    c.Poner(QStringLiteral("precio") + a_.ClasePrecio, importe(p.Precio));
    if (a_.EsRetail && a_.ClaseProveedor != a_.ClasePrecio)
        c.Poner(QStringLiteral("precio") + a_.ClaseProveedor, importe(p.Costo));
    // The rate typed is the article's: without it a new article would come back at the
    // default rate.
    c.Poner(QStringLiteral("TasaIVA"), importe(p.TasaIVA));
    c.Poner(QStringLiteral("CuentaProveedor"), texto(p.CuentaProveedor));
    c.Poner(QStringLiteral("CodigoArtProveedor"), codigo(p.CodigoArtProveedor, 25));
    // The path the box holds; a picture stored by the picture's own step replaces it.
    c.Poner(QStringLiteral("RutaImagen"), texto(p.RutaImagen));
    bd_.Ejecutar(c.Insert(kArticulos));
    return !HuboErrores();
}

bool GrabacionArticulo::FilaPrecioAlta(const PantallaArticulo &p, const QString &codigo25,
    const QString &descripcion, const Sentencia &paso)
{
    if (a_.Lista.isEmpty())
        return true;
    const auto importe = [this](const QString &t) { return LiteralImporte(t); };
    const auto codigo = [this](const QString &t, int n) { return LiteralCodigo(t, n); };
    const QString lista4 = bd_.FormatoSql(Ancho(a_.Lista, 4));
    const QString tipo = bd_.FormatoSql(a_.TipoLista());
    // A list name that cannot be read, answered with Ignore, leaves the row without one.
    QString nombre;
    if (!paso([&] { nombre = NombreLista(); }))
        return false;
    // A statement that cannot be built, answered with Ignore, goes on with the update.
    bool insertada = false;
    if (!paso([&] {
            insertada = true;
            Columnas pr;
            pr.Poner(QStringLiteral("IDLISTA"), lista4);
            pr.Poner(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
            pr.Poner(QStringLiteral("DESCRIPCIONARTICULO"), bd_.FormatoSql(descripcion));
            pr.Poner(QStringLiteral("IDARTICULO"), bd_.FormatoSql(codigo25));
            pr.Poner(QStringLiteral("CONIVA"),
                a_.MaestroConIva ? QStringLiteral("1") : QStringLiteral("0"));
            pr.Poner(QStringLiteral("TIPOLISTA"), tipo);
            pr.Poner(QStringLiteral("NOMBRE"), bd_.FormatoSql(nombre));
            pr.Poner(QStringLiteral("COSTO"), importe(p.Costo));
            pr.Poner(QStringLiteral("UTILIDAD"), importe(p.Utl_P1));
            if (a_.ClaseProveedor != a_.ClasePrecio)
                pr.Poner(QStringLiteral("PRECIO") + a_.ClaseProveedor, importe(p.Costo));
            pr.Poner(QStringLiteral("PRECIO") + a_.ClasePrecio, importe(p.Precio));
            // The row as the update writes it: its currency, category and unit too.
            pr.Poner(QStringLiteral("IDMONEDA"), bd_.FormatoSql(QStringLiteral("   1")));
            pr.Poner(QStringLiteral("RUBRO"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
            pr.Poner(QStringLiteral("IDUNIDAD"), codigo(p.IdUnidad, 4));
            bd_.Ejecutar(pr.Insert(QStringLiteral("V_MA_PRECIOS")));
            insertada = !HuboErrores();
        }))
        return false;
    if (!insertada)
        return false; // the article is recorded without its price row: the save is not done
    if (!paso([&] {
            bd_.Ejecutar(
                QStringLiteral("UPDATE V_MA_PRECIOS SET DESDETRIGGER = 0, PRECIO%1=%2 WHERE "
                               "IDARTICULO=%3 AND IDLISTA=%4 and tipolista = %5")
                    .arg(a_.ClasePrecio, LiteralMonto(p.Precio), bd_.FormatoSql(codigo25), lista4,
                        tipo));
            HuboErrores();
        }))
        return false;
    return paso([&] { ReplicarPrecio(codigo25); });
}

ResultadoGrabacionArticulo GrabacionArticulo::ActualizarDatos(PantallaArticulo &p)
{
    const PantallaArticulo antes = p;
    const QString codigo25 = Ancho(p.IdArticulo, 25);
    const bool existe = p.ArticuloExiste;
    const bool nuevo = !existe && p.ArticuloNuevo;
    // Each part asks the error box about a failure under its box: 4 runs it again, 5 goes
    // on with the next part, any other answer ends the save.
    const Sentencia enCodigo = [this](const std::function<void()> &cuerpo) {
        return PasoActualizacion(QStringLiteral("IdArticulo"), cuerpo);
    };
    const Sentencia enPrecio = [this](const std::function<void()> &cuerpo) {
        return PasoActualizacion(QStringLiteral("Precio"), cuerpo);
    };
    // An article that is not new must have its row: an update of a code not on file (a
    // blank one, or one another desk deleted) would write nothing of the article and a price
    // row for no article, and be told as saved.
    bool sinFila = false;
    if (!enCodigo([&] {
            sinFila
                = !nuevo && !bd_.ExisteRegistro(kArticulos, codigo25, QStringLiteral("IDARTICULO"));
        }))
        return {};
    if (sinFila) {
        if (existe)
            Avisar(codigo25.trimmed().isEmpty()
                    ? QStringLiteral("El articulo no existe: no se grabó.")
                    : QStringLiteral("El articulo %1 no existe: no se grabó.")
                          .arg(codigo25.trimmed()));
        return {}; // no row to work on: nothing is recorded
    }
    if (!CodigosTablas(p, enCodigo, false))
        return {};
    if (p.Pesable && p.Codigo.trimmed().isEmpty())
        p.Codigo = CodigoBalanza(p.IdArticulo, a_.LargoCodigo);

    const auto importe = [this](const QString &t) { return LiteralImporte(t); };
    const auto texto = [this](const QString &t) { return LiteralTexto(t); };
    const auto codigo = [this](const QString &t, int n) { return LiteralCodigo(t, n); };
    const QString marcaExento = p.Exento ? QStringLiteral("1") : QStringLiteral("0");
    const QString marcaPesable = p.Pesable ? QStringLiteral("1") : QStringLiteral("0");

    // The article's row takes what every box holds, whichever article the screen loaded
    // last. The hidden family box is not written: the screen neither shows nor edits the
    // family, so it could only carry another article's family over. A picture on the
    // screen gets its stored path from the picture's own step, never the outside file's.
    Columnas c;
    c.Poner(QStringLiteral("IdArticulo"), bd_.FormatoSql(codigo25));
    c.Poner(QStringLiteral("Descripcion"), bd_.FormatoSql(p.Descripcion.trimmed()));
    c.Poner(QStringLiteral("Precio") + a_.ClasePrecio, importe(p.Precio));
    c.Poner(QStringLiteral("IdUnidad"), codigo(p.IdUnidad, 4));
    c.Poner(QStringLiteral("IdRubro"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
    c.Poner(QStringLiteral("IdTipo"), bd_.FormatoSql(Ancho(p.IdTipo, 4)));
    if (a_.EsRetail && a_.ClaseProveedor != a_.ClasePrecio)
        c.Poner(QStringLiteral("Precio") + a_.ClaseProveedor, importe(p.Costo));
    c.Poner(QStringLiteral("Costo"), importe(p.Costo));
    c.Poner(QStringLiteral("CodigoBarra"), codigo(p.Codigo, 25));
    c.Poner(QStringLiteral("TasaIva"), importe(p.TasaIVA));
    c.Poner(QStringLiteral("CodigoArtProveedor"), codigo(p.CodigoArtProveedor, 25));
    c.Poner(QStringLiteral("CuentaProveedor"), texto(p.CuentaProveedor));
    c.Poner(QStringLiteral("RutaImagen"), texto(p.RutaImagen));
    c.Poner(QStringLiteral("Exento"), marcaExento);
    c.Poner(QStringLiteral("Pesable"), marcaPesable);
    c.Poner(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));

    QStringList sentencias;
    const QString dondeArticulo = QStringLiteral("IdArticulo = ") + bd_.FormatoSql(codigo25);
    bool conPrecio = false;
    if (!SentenciasActualizacion(p, c.Update(kArticulos, dondeArticulo), c.Insert(kArticulos),
            codigo25, sentencias, conPrecio, enPrecio))
        return {};
    if (!sentencias.isEmpty() && !GActualizarDatoScript(sentencias)) {
        p = antes; // the boxes keep what the operator typed
        return {};
    }
    if (p.TieneImagen && !enPrecio([&] { GuardarImagen(p, codigo25); }))
        return {};
    // A new article's price row goes in its own transaction; whatever becomes of it, the
    // barcode step follows.
    if (nuevo && !FilaPrecioNueva(p, codigo25, conPrecio, enPrecio))
        return {};
    if (a_.CodigoBarraAutomatico) {
        QString id;
        if (!enPrecio([&] {
                id = bd_.ObtenerValor(kArticulos, codigo25, QStringLiteral("ID"),
                            QStringLiteral("IDARTICULO"))
                         .toString()
                         .trimmed();
            }))
            return {};
        if (!id.isEmpty() && !enPrecio([&] {
                bd_.Ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = %1 WHERE %2")
                                 .arg(bd_.FormatoSql(Ancho(id, 25)), dondeArticulo));
                if (!HuboErrores())
                    p.Codigo = id;
            }))
            return {};
    }
    if (!enPrecio([&] { ReplicarArticulo(codigo25); }))
        return {};
    if (conPrecio && !enPrecio([&] { ReplicarPrecio(codigo25); }))
        return {};
    return {true, codigo25};
}

bool GrabacionArticulo::SentenciasActualizacion(const PantallaArticulo &p,
    const QString &actualizacion, const QString &insercion, const QString &codigo25,
    QStringList &sentencias, bool &conPrecio, const Sentencia &paso)
{
    const bool existe = p.ArticuloExiste;
    const bool nuevo = !existe && p.ArticuloNuevo;
    const auto importe = [this](const QString &t) { return LiteralImporte(t); };
    const auto monto = [this](const QString &t) { return LiteralMonto(t); };
    const auto codigo = [this](const QString &t, int n) { return LiteralCodigo(t, n); };
    conPrecio = false;
    sentencias.clear();
    if (existe) {
        sentencias << actualizacion;
    } else if (nuevo) {
        sentencias << insercion;
        if (!paso([&] { sentencias << CopiasEquivalencias(codigo25, Ancho(p.IdUnidad, 4)); }))
            return false;
    }

    // The article's row of the price list: found by the list code in its stored width; its
    // currency stays as it is.
    if (existe && !a_.Lista.isEmpty()) {
        const QString lista4 = bd_.FormatoSql(Ancho(a_.Lista, 4));
        const QString tipo = bd_.FormatoSql(a_.TipoLista());
        const QString donde = QStringLiteral("IDARTICULO = %1 AND IDLISTA = %2 AND TIPOLISTA = %3")
                                  .arg(bd_.FormatoSql(codigo25), lista4, tipo);
        // A row that cannot be looked for, answered with Ignore, is taken as there: it is
        // updated, never written twice.
        bool hayFila = true;
        if (!paso([&] {
                hayFila = true;
                Recordset rs;
                bd_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE ") + donde, rs);
                hayFila = !rs.Eof();
            }))
            return false;
        // A list name that cannot be read, answered with Ignore, leaves the row without one.
        QString nombre;
        if (!paso([&] { nombre = NombreLista(); }))
            return false;
        Columnas pr;
        if (hayFila) {
            pr.Poner(QStringLiteral("NOMBRE"), bd_.FormatoSql(nombre));
            pr.Poner(QStringLiteral("PRECIO") + a_.ClasePrecio, monto(p.Precio));
            pr.Poner(QStringLiteral("Costo"), importe(p.Costo));
            if (a_.EsRetail && a_.ClaseProveedor != a_.ClasePrecio)
                pr.Poner(QStringLiteral("Precio") + a_.ClaseProveedor, importe(p.Costo));
            pr.Poner(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
            pr.Poner(QStringLiteral("TIPOLISTA"), tipo);
            pr.Poner(QStringLiteral("UTILIDAD"), importe(p.Utl_P1));
            pr.Poner(QStringLiteral("DESCRIPCIONARTICULO"), bd_.FormatoSql(p.Descripcion));
            pr.Poner(QStringLiteral("RUBRO"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
            pr.Poner(QStringLiteral("Idunidad"), codigo(p.IdUnidad, 4));
            sentencias << pr.Update(QStringLiteral("V_MA_PRECIOS"), donde);
        } else {
            pr.Poner(QStringLiteral("IDLISTA"), lista4);
            pr.Poner(QStringLiteral("NOMBRE"), bd_.FormatoSql(nombre));
            pr.Poner(QStringLiteral("IDARTICULO"), bd_.FormatoSql(codigo25));
            pr.Poner(QStringLiteral("COSTO"), monto(p.Costo));
            pr.Poner(QStringLiteral("PRECIO") + a_.ClasePrecio, monto(p.Precio));
            pr.Poner(QStringLiteral("UTILIDAD"), importe(p.Utl_P1));
            pr.Poner(QStringLiteral("IDMONEDA"), bd_.FormatoSql(QStringLiteral("   1")));
            pr.Poner(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
            pr.Poner(QStringLiteral("TIPOLISTA"), tipo);
            pr.Poner(QStringLiteral("CONIVA"),
                a_.MaestroConIva ? QStringLiteral("1") : QStringLiteral("0"));
            pr.Poner(QStringLiteral("DESCRIPCIONARTICULO"), bd_.FormatoSql(p.Descripcion));
            pr.Poner(QStringLiteral("RUBRO"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
            pr.Poner(QStringLiteral("Idunidad"), codigo(p.IdUnidad, 4));
            sentencias << pr.Insert(QStringLiteral("V_MA_PRECIOS"));
        }
        conPrecio = true;
    }
    return true;
}

QStringList GrabacionArticulo::CopiasEquivalencias(const QString &codigo25, const QString &unidad4)
{
    const QString a = bd_.FormatoSql(codigo25);
    const QString u = bd_.FormatoSql(unidad4);
    Recordset rs;
    bd_.AbrirRecordset(
        QStringLiteral("SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE "
                       "(IDARTICULO <> %1 AND IDUNIDAD=%2 AND PARATODOS=1) OR (IDARTICULO <> %1 "
                       "AND IDUNIDAD_EQUIV=%2 AND PARATODOS=1) GROUP BY "
                       "IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE")
            .arg(a, u),
        rs);
    QStringList sentencias;
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
        const QString unidad = bd_.FormatoSql(rs.Valor(QStringLiteral("IDUNIDAD")).toString());
        const QString equivalente
            = bd_.FormatoSql(rs.Valor(QStringLiteral("IDUNIDAD_EQUIV")).toString());
        const QString coeficiente = bd_.FormatoSql(
            clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("COEFICIENTE"))).ATexto(),
            QStringLiteral("@"));
        sentencias << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = %1 AND IDUNIDAD "
                                     "= %2 AND IDUNIDAD_EQUIV = %3")
                          .arg(a, unidad, equivalente);
        Columnas c;
        c.Poner(QStringLiteral("IdArticulo"), a);
        c.Poner(QStringLiteral("IdUnidad"), unidad);
        c.Poner(QStringLiteral("IDUNIDAD_EQUIV"), equivalente);
        c.Poner(QStringLiteral("Coeficiente"), coeficiente);
        c.Poner(QStringLiteral("PARATODOS"), QStringLiteral("1"));
        sentencias << c.Insert(QStringLiteral("S_TA_EQUIV"));
    }
    return sentencias;
}

bool GrabacionArticulo::FilaPrecioNueva(
    const PantallaArticulo &p, const QString &codigo25, bool &escrita, const Sentencia &paso)
{
    escrita = false;
    // Without a list (the purchases program, or no "Fond_ListaPR") there is no row to write.
    if (a_.Lista.isEmpty())
        return true;
    QString nombre;
    if (!paso([&] { nombre = NombreLista(); }))
        return false;
    Columnas pr;
    pr.Poner(QStringLiteral("IDLISTA"), bd_.FormatoSql(Ancho(a_.Lista, 4)));
    pr.Poner(QStringLiteral("NOMBRE"), bd_.FormatoSql(nombre));
    pr.Poner(QStringLiteral("IDARTICULO"), bd_.FormatoSql(codigo25));
    pr.Poner(QStringLiteral("COSTO"), LiteralMonto(p.Costo));
    pr.Poner(QStringLiteral("PRECIO") + a_.ClasePrecio, LiteralMonto(p.Precio));
    pr.Poner(QStringLiteral("IDMONEDA"), bd_.FormatoSql(QStringLiteral("   1")));
    pr.Poner(QStringLiteral("TIPOLISTA"), bd_.FormatoSql(a_.TipoLista()));
    pr.Poner(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
    pr.Poner(
        QStringLiteral("CONIVA"), a_.MaestroConIva ? QStringLiteral("1") : QStringLiteral("0"));
    pr.Poner(QStringLiteral("DESCRIPCIONARTICULO"), bd_.FormatoSql(p.Descripcion));
    pr.Poner(QStringLiteral("RUBRO"), bd_.FormatoSql(Ancho(p.IdRubro, 4)));
    pr.Poner(QStringLiteral("Idunidad"), LiteralCodigo(p.IdUnidad, 4));
    return paso([&] {
        escrita = GActualizarDatoScript(QStringList{pr.Insert(QStringLiteral("V_MA_PRECIOS"))});
    });
}
