#!/usr/bin/env python3
"""The outlets against the real peers that fleets run: the metrics file through promtool, and
through node_exporter's textfile collector scraped by Prometheus on the loopback address; the
JSON report against its schema; the alerting rules through promtool's own rule tests.

    outlet_peers_test.py SOURCE_DIR WRITER [WRITER_ARGS...]

WRITER writes qxmonitor.prom and report.json into the folder given after its own arguments (and
is given the time before it ran, seconds since 1970, after that): the sample writer natively, the
real monitor under Wine in the win32 build. Both servers are started here on free loopback
ports and stopped on every way out."""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

DEADLINE_SECONDS = 60


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def check(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=DEADLINE_SECONDS, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout


def query(port, expression):
    url = f"http://127.0.0.1:{port}/api/v1/query?" + urllib.parse.urlencode({"query": expression})
    with urllib.request.urlopen(url, timeout=5) as answer:
        body = json.load(answer)
    if body.get("status") != "success":
        raise AssertionError(f"query {expression}: {body}")
    return body["data"]["result"]


def wait_for(what, probe):
    end = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < end:
        try:
            found = probe()
            if found:
                return found
        except OSError:
            pass
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def main():
    source, writer = sys.argv[1], sys.argv[2:]
    rules = os.path.join(source, "docs", "prometheus", "qxmonitor-alerts.yml")
    schema_file = os.path.join(source, "docs", "report.schema.json")
    work = tempfile.mkdtemp(prefix="qx_outlets_")
    servers = []
    try:
        textfiles = os.path.join(work, "textfile")
        os.mkdir(textfiles)
        poll = int(time.time())
        check(writer + [textfiles, str(poll)])
        prom = os.path.join(textfiles, "qxmonitor.prom")
        report = os.path.join(textfiles, "report.json")
        with open(prom, "rb") as f:
            metrics = f.read()
        assert metrics.endswith(b"\n"), "the metrics file ends with a line end"
        metrics.decode("utf-8")  # UTF-8 throughout
        check(["promtool", "check", "metrics"], input=metrics.decode("utf-8"))

        import jsonschema  # Debian's python3-jsonschema
        with open(schema_file, encoding="utf-8") as f:
            schema = json.load(f)
        with open(report, encoding="utf-8") as f:
            document = json.load(f)
        jsonschema.validate(document, schema, cls=jsonschema.Draft7Validator)
        os.remove(report)  # node_exporter reads *.prom only; keep the folder to the metrics

        check(["promtool", "check", "rules", rules])
        check(["promtool", "test", "rules", os.path.join(source, "tests", "monitor", "qxmonitor_alerts_test.yml")])

        exporter_port, prometheus_port = free_port(), free_port()
        log = open(os.path.join(work, "servers.log"), "w")
        servers.append(subprocess.Popen(
            ["prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{exporter_port}",
             "--collector.disable-defaults", "--collector.textfile",
             f"--collector.textfile.directory={textfiles}"], stdout=log, stderr=log))
        config = os.path.join(work, "prometheus.yml")
        with open(config, "w") as f:
            f.write("global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
                    f"rule_files: ['{rules}']\n"
                    "scrape_configs:\n  - job_name: qxmonitor\n"
                    f"    static_configs:\n      - targets: ['127.0.0.1:{exporter_port}']\n")
        servers.append(subprocess.Popen(
            ["prometheus", f"--config.file={config}", f"--storage.tsdb.path={os.path.join(work, 'data')}",
             f"--web.listen-address=127.0.0.1:{prometheus_port}"], stdout=log, stderr=log))

        drives = len(document["drives"])
        health = wait_for("the scraped drives",
                          lambda: len(query(prometheus_port, "qxmonitor_drive_health")) == drives and
                          query(prometheus_port, "qxmonitor_drive_health"))
        by_drive = {sample["metric"]["drive"]: float(sample["value"][1]) for sample in health}
        expected = {d["drive"]: {"Good": 0, "Caution": 1, "Bad": 2, "Unknown": 3}[d["verdict"]]
                    for d in document["drives"]}
        assert by_drive == {str(k): float(v) for k, v in expected.items()}, (by_drive, expected)
        life = query(prometheus_port, "qxmonitor_drive_life_used_ratio")
        for d in document["drives"]:
            samples = [float(s["value"][1]) for s in life if s["metric"]["drive"] == str(d["drive"])]
            if d["life_used_percent"] is None:
                assert samples == [], f"drive {d['drive']}: an unknown value has no sample"
            else:
                assert samples == [d["life_used_percent"] / 100], (d["drive"], samples)
        last = [float(s["value"][1]) for s in query(prometheus_port, "qxmonitor_last_poll_timestamp_seconds")]
        assert len(last) == 1 and poll - 5 <= last[0] <= time.time() + 5, (last, poll)
        bad = sorted(str(d["drive"]) for d in document["drives"] if d["verdict"] == "Bad")
        if bad:
            firing = wait_for("the Bad drives' alerts", lambda: query(
                prometheus_port, 'ALERTS{alertname="QXMonitorDriveBad",alertstate="firing"}'))
            assert sorted(a["metric"]["drive"] for a in firing) == bad, (firing, bad)
        print(f"outlets: promtool, schema, rule tests and a scrape of {len(health)} drives agree")
    finally:
        for server in servers:
            server.send_signal(signal.SIGTERM)
        for server in servers:
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
