"""The tests' FTP server: pyftpdlib on 127.0.0.1, on a free port written to stdout.

servidor_ftp.py RAIZ USUARIO CLAVE [--solo-list] [--tls CERT] [--lento BYTES_POR_SEGUNDO]
                [--ordenes ARCHIVO]
  --solo-list  a server without MLSD/MLST (listings only through LIST)
  --tls        offers AUTH TLS with that certificate (key in the same file), for the
               control connection
  --lento      data connections limited to that speed
  --ordenes    every command received written to that file, one a line
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    raiz, usuario, clave = sys.argv[1:4]
    opciones = sys.argv[4:]
    base = FTPHandler
    if "--tls" in opciones:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler

    class Manejador(base):
        pass

    if "--tls" in opciones:
        Manejador.certfile = opciones[opciones.index("--tls") + 1]
        # Debian's pyftpdlib 1.5.7 drops every TLS data connection right after accepting it,
        # so this server protects the control connection only (PROT P refused, as servers
        # without data protection answer).

        def ftp_PROT(self, line):
            self.respond("536 PROT P not supported by this test server.")

        Manejador.ftp_PROT = ftp_PROT
    if "--ordenes" in opciones:
        registro = open(opciones[opciones.index("--ordenes") + 1], "a", buffering=1)
        previo = Manejador.pre_process_command

        def pre_process_command(self, line, cmd, arg):
            registro.write(cmd + "\n")
            return previo(self, line, cmd, arg)

        Manejador.pre_process_command = pre_process_command
    if "--solo-list" in opciones:
        Manejador.proto_cmds = {k: v for k, v in base.proto_cmds.items()
                                if k not in ("MLSD", "MLST")}
    if "--lento" in opciones:
        class Lento(ThrottledDTPHandler):
            pass
        Lento.read_limit = Lento.write_limit = int(opciones[opciones.index("--lento") + 1])
        Manejador.dtp_handler = Lento

    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, clave, raiz, perm="elradfmwMT")
    Manejador.authorizer = autorizador
    Manejador.banner = "Servidor de pruebas"
    Manejador.auth_failed_timeout = 0
    servidor = FTPServer(("127.0.0.1", 0), Manejador)
    print(servidor.address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
