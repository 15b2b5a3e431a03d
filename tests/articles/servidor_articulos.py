"""The article screen's services in the tests: the product-information service under /api,
the older articles service under /ws (a barcode it does not know gets an object
without description) and the image server under /UPC.
Writes each request line to the file named by its first argument and prints its port first."""
import datetime
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "core"))
import servidor_productinfo  # noqa: E402  (the handler and the server)

REGISTRO = sys.argv[1]


def png(ancho, alto, color):
    fila = b"\x00" + bytes(color) * ancho
    datos = zlib.compress(fila * alto)

    def trozo(tipo, cuerpo):
        return (struct.pack(">I", len(cuerpo)) + tipo + cuerpo
                + struct.pack(">I", zlib.crc32(tipo + cuerpo) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 2, 0, 0, 0))
            + trozo(b"IDAT", datos) + trozo(b"IEND", b""))


def dia(desde_hoy):
    return (datetime.date.today() + datetime.timedelta(days=desde_hoy)).isoformat() + "T09:00:00"


PRECIOS = [
    {"commerce": "Super Uno", "priceDate": dia(0), "isAvailable": True, "availableQuantity": 5,
     "currentPrice": 1500, "url": "https://uno.example/oferta"},
    {"commerce": "Mercado Sur", "priceDate": dia(0), "isAvailable": True, "availableQuantity": 2,
     "currentPrice": 1450.5, "url": "javascript:alert(1)"},
    {"commerce": "Almacen Viejo", "priceDate": dia(-10), "isAvailable": True, "availableQuantity": 3,
     "currentPrice": 900, "url": "file:///etc/passwd"},
    {"commerce": "Super Uno", "priceDate": dia(0), "isAvailable": True, "availableQuantity": 0,
     "currentPrice": 1600, "url": "https://uno.example/otra"},
]


def producto(descripcion, imagen):
    return json.dumps({"data": {
        "description": descripcion, "imageLinkToDownload": "http://x/" + imagen,
        "imageName": imagen, "descriptionBrand": "Cola Sa",
        "descriptionUnitOfMeasurement": "Botella", "prices": PRECIOS}})


RESPUESTAS = {
    "/api/ProductInfo/7790001000011": (200, producto("Gaseosa Cola 1,5 L", "gaseosa.png")),
    "/api/ProductImage/7790001000011": (200, png(120, 200, (200, 30, 30))),
    "/api/ProductInfo/7791234000012": (200, producto("Harina", "harina.png")),
    "/api/ProductInfo/7790002000010": (200, producto("Agua Mineral", "agua.png")),
    "/api/ProductImage/7790002000010": (200, b"esto no es una imagen"),
    "/api/ProductInfo/7790004000014": (200, producto("Aceite", "aceite.jpeg")),
    "/api/ProductImage/7790004000014": (200, png(80, 50, (200, 200, 30))),
    "/UPC/7790001000011.png": (200, png(60, 40, (30, 30, 200))),
    "/UPC/7790003000017.png": (200, b"esto no es una imagen"),
    "/ws/7790007000017": (200, '{"descripcion": "VINO TINTO", "descRubro": "BEBIDAS",'
                          ' "descMarca": null, "descFamilia": "", "descUnidad": "BOTELLA"}'),
    "/ws/7790008000016": (200, '{"descripcion": "VINO BLANCO", "descRubro": "BEBIDAS",'
                          ' "descMarca": "BODEGA", "descFamilia": null, "descUnidad": "BOTELLA"}'),
    "/ws/7790005000013": (200, "<html>servicio en mantenimiento</html>"),
    "/ws/7790009000039": (200, "x" * (17 * 1024 * 1024)),
    "/ws/7790006000010": (200, '{"descripcion": "YERBA MATE 1 KG", "descRubro": "ALMACEN",'
                          ' "descMarca": "", "descFamilia": "", "descUnidad": "KILO NETO"}'),
    "/ws/7790004000014": (200, '[{"descripcion": "ACEITE [GIRASOL] 900", "descRubro": "ALMACEN",'
                          ' "descMarca": "COCINERO", "descFamilia": "", "descUnidad": "LITRO"}]'),
}


servidor_productinfo.REGISTRO = REGISTRO
servidor_productinfo.RESPUESTAS = RESPUESTAS
# The older service answers a barcode it does not know with an object without description.
servidor_productinfo.PREFIJOS = {"/api/CommerceFavIcon/": (200, png(16, 16, (20, 160, 20))),
                                 "/ws/": (200, '{"descripcion": ""}')}
servidor_productinfo.servir()
