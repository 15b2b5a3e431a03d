#include "FrmMvVentas.h"
