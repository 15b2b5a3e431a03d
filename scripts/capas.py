#!/usr/bin/env python3
"""Checks the shape of the library graph under src/.

Each folder of src/ whose CMakeLists.txt calls qv_biblioteca(<name> [DEPENDE ...]) is one
library; its headers are the ones in that folder. The check reads every #include "..." of
every library and fails when:
  - the libraries include each other in a cycle;
  - a library includes a header of another library that it does not name in DEPENDE
    (it would build only through someone else's link line);
  - a library names in DEPENDE a library none of its files include (a link entry nothing
    uses).
With --grafo it prints the graph (one "library -> dependencies" line each) and exits.
"""
import os
import re
import sys

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
DECLARACION = re.compile(r"qv_biblioteca\(\s*(\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Members declared with a class of the platform's core but defined in its widgets part (they
# open or touch windows): calling one links the widgets part, though no header says so.
DEFINIDOS_APARTE = {
    re.compile(r"clsSistema::(Ejecutar|AplicarEstilo)\s*\("): "platform_widgets",
    re.compile(r"clsUtilidades::(ElegirFecha|PrepararFormulario)\s*\("): "platform_widgets",
}


def bibliotecas():
    libs = {}
    for carpeta, _, archivos in os.walk(RAIZ):
        if "CMakeLists.txt" not in archivos:
            continue
        texto = open(os.path.join(carpeta, "CMakeLists.txt"), encoding="utf-8").read()
        m = DECLARACION.search(texto)
        if not m:
            continue
        resto = m.group(2).split()
        depende = []
        if "DEPENDE" in resto:
            for palabra in resto[resto.index("DEPENDE") + 1:]:
                if palabra.isupper():
                    break
                depende.append(palabra)
        libs[m.group(1)] = {"carpeta": carpeta, "depende": depende}
    return libs


def main():
    libs = bibliotecas()
    duenio = {}
    for nombre, lib in libs.items():
        for archivo in os.listdir(lib["carpeta"]):
            if archivo.endswith(".h"):
                duenio[archivo] = nombre
    usa = {nombre: {} for nombre in libs}
    for nombre, lib in libs.items():
        for archivo in sorted(os.listdir(lib["carpeta"])):
            if not archivo.endswith((".h", ".cpp", ".c")):
                continue
            texto = open(os.path.join(lib["carpeta"], archivo), encoding="utf-8").read()
            for inc in INCLUDE.findall(texto):
                otro = duenio.get(os.path.basename(inc))
                if otro and otro != nombre:
                    usa[nombre].setdefault(otro, f"{archivo} -> {inc}")
            for simbolo, otro in DEFINIDOS_APARTE.items():
                if otro != nombre and otro in libs and simbolo.search(texto):
                    usa[nombre].setdefault(otro, f"{archivo} -> {simbolo.pattern}")

    if "--grafo" in sys.argv:
        for nombre in sorted(libs):
            print(f"{nombre} -> {' '.join(sorted(usa[nombre])) or '(nada)'}")
        return 0

    fallas = []
    for nombre, lib in sorted(libs.items()):
        for otro, donde in sorted(usa[nombre].items()):
            if otro not in lib["depende"]:
                fallas.append(f"{nombre} usa {otro} sin declararlo ({donde})")
        for otro in lib["depende"]:
            if otro in libs and otro not in usa[nombre]:
                fallas.append(f"{nombre} declara {otro} y no lo usa")
            elif otro not in libs:
                fallas.append(f"{nombre} declara {otro}, que no es una biblioteca")

    # Cycles over what the code includes (a cycle of declarations shows up here too, since
    # every declaration must be used).
    estado = {}
    pila = []

    def visitar(nombre):
        estado[nombre] = 1
        pila.append(nombre)
        for otro in sorted(usa[nombre]):
            if estado.get(otro) == 1:
                ciclo = pila[pila.index(otro):] + [otro]
                fallas.append("ciclo: " + " -> ".join(ciclo))
            elif otro not in estado:
                visitar(otro)
        pila.pop()
        estado[nombre] = 2

    for nombre in sorted(libs):
        if nombre not in estado:
            visitar(nombre)

    for f in fallas:
        print("capas:", f, file=sys.stderr)
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
