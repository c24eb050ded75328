// Defines a function that takes no arguments and returns zero.
int placeholder_1ac4e4(); int placeholder_1ac4e4() { return 0; }
