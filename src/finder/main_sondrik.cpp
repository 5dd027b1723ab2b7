// sondrik: finds the radio's serial port and speed and writes them into the panel's
// configuration file.
int main() { return 0; }
