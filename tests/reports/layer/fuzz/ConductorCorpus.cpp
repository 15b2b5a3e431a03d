// The driver of a fuzz entry point without libFuzzer: every file named on the command line,
// or found in a folder named there, is one input. Ends with 0 when every input ran through.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> archivos;
    for (int i = 1; i < argc; ++i) {
        const fs::path ruta(argv[i]);
        if (fs::is_directory(ruta)) {
            for (const auto &e : fs::directory_iterator(ruta))
                if (e.is_regular_file())
                    archivos.push_back(e.path());
        } else {
            archivos.push_back(ruta);
        }
    }
    std::sort(archivos.begin(), archivos.end());
    if (archivos.empty()) {
        std::cerr << "No hay entradas en el corpus.\n";
        return 1;
    }
    for (const auto &a : archivos) {
        std::ifstream f(a, std::ios::binary);
        if (!f) {
            std::cerr << "No se pudo leer " << a << '\n';
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
        std::cout << a.filename().string() << std::endl;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    std::cout << archivos.size() << " entradas sin fallas\n";
    return 0;
}
