// session library
