// Defines a function that takes no arguments and returns 0.
int placeholder_4bd96e(); int placeholder_4bd96e() { return 0; }
