// A plain function that takes no input and returns 0.
int placeholder_9d7365(); int placeholder_9d7365() { return 0; }
