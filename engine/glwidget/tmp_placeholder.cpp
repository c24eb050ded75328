// Defines one function that takes nothing and returns zero.
int placeholder_ce2420(); int placeholder_ce2420() { return 0; }
