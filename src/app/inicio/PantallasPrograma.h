#pragma once

// The screens that lower libraries open through the session (the route control, the
// settlement control, the special mail, the voucher detail) and the sending screen a report
// run to the mail destination opens, filled as the program fills them at its start.
void ConectarPantallasDelPrograma();
