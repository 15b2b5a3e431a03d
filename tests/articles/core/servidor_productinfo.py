"""Product-information service of the tests: answers by path, writes each request line it
receives to the file named by its first argument, and prints its port first."""
import http.server
import json
import sys
import time

REGISTRO = sys.argv[1] if __name__ == "__main__" else None
# Answers sent without their length: the client learns the size only as the bytes come.
SIN_LARGO = {"/ProductImage/enorme"}
# Answers by path prefix, for servers that reuse this one.
PREFIJOS = {}
RESPUESTAS = {
    "/ProductInfo/7790001": (200, json.dumps({"data": {
        "description": "Gaseosa Cola 1,5 L", "imageLinkToDownload": "http://x/img.jpg",
        "imageName": "7790001.jpeg", "descriptionBrand": "Marca", "descriptionUnitOfMeasurement": "Unidad",
        "prices": [
            {"commerce": "Super Uno", "priceDate": "2024-03-07T10:20:00", "isAvailable": True,
             "availableQuantity": 3.5, "currentPrice": 1234.56789, "url": "https://uno.example/p"},
            {"commerce": "Mercado Libre", "priceDate": "2024-12-31", "isAvailable": False,
             "availableQuantity": 2.5, "currentPrice": 12.5, "url": "http://ml.example/q"}]}})),
    "/ProductInfo/sinprecios": (200, '{"data":{"description":"X","prices":[]}}'),
    "/ProductInfo/faltanprecios": (200, '{"data":{"description":"X"}}'),
    "/ProductInfo/conblanco": (200, '{ "data":{"description":"X","prices":[]}}'),
    "/ProductInfo/nf": (200, '{"error":{"message":"barcode not found"}}'),
    "/ProductInfo/blanco": (200, '{"error":{"message":"  "}}'),
    "/ProductInfo/otro": (200, '{"error":{"message":"Clave vencida"}}'),
    "/ProductInfo/roto": (200, '{"data":'),
    "/ProductInfo/datanulo": (200, '{"data":null}'),
    "/ProductInfo/preciouno": (200, '{"data":{"description":"Y","prices":[1]}}'),
    "/ProductInfo/errornulo": (200, '{"error":{"message":null}}'),
    "/ProductInfo/errortexto": (200, '{"error":"caido"}'),
    "/ProductInfo/errorroto": (200, 'x{"error":{"message":"m"}}'),
    "/ProductInfo/html": (200, '<html>caido</html>'),
    "/ProductInfo/profundo": (200, '{"data":' + '[' * 100000),
    "/ProductImage/7790001": (200, b"\x89PNG\r\n\x1a\nimagen"),
    "/ProductInfo/enorme": (200, '{"data":{"description":"' + "x" * 4096 + '","prices":[]}}'),
    "/ProductImage/enorme": (200, b"\xff" * 4096),
    "/CommerceFavIcon/Mercado%2BLibre%20Sur": (200, b"icono"),
}


class Manejador(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(REGISTRO, "a") as f:
            f.write(self.path + "\n")
        ruta = self.path.split("?")[0]
        if ruta.startswith("/lento"):
            time.sleep(10)
        estado, cuerpo = RESPUESTAS.get(ruta, (404, "no"))
        for prefijo, respuesta in PREFIJOS.items():
            if ruta.startswith(prefijo) and ruta not in RESPUESTAS:
                estado, cuerpo = respuesta
        if isinstance(cuerpo, str):
            cuerpo = cuerpo.encode()
        self.send_response(estado)
        if ruta not in SIN_LARGO:
            self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def log_message(self, *args):
        pass


def servir():
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
    print(servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    servir()
