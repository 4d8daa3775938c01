#!/bin/sh
# Makes the demo content server's certificates in DIR: a certificate authority (ca.pem, which
# clients trust through --ca-file), the server's certificate for 127.0.0.1 signed by it
# (server.pem, server.key), and a self-signed certificate that nobody trusts (untrusted.pem,
# untrusted.key), for the tests of a refused server.
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }
key ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 3650 -subj "/CN=Brisalm demo CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
key server.key
openssl req -new -key server.key -out server.csr -subj "/CN=127.0.0.1"
cat > server.ext <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
EXT
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 825 \
    -extfile server.ext 2>/dev/null
key untrusted.key
openssl req -x509 -new -key untrusted.key -out untrusted.pem -days 825 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost"
rm -f server.csr server.ext ca.srl
