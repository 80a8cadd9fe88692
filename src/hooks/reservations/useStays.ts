// The reservation screen's list of stays: every status read at once, a
// status whose read fails left out without a message, newest id first, and
// the selected stay kept fresh across reloads.
import { useCallback, useState } from "react";
import { hotelApiService } from "../../services/hotelApiService";
import { STAY_STATUSES, type Stay } from "../../types/hotel";

export interface StaysState {
  stays: Stay[];
  loading: boolean;
  selected: Stay | null;
  setSelected: (stay: Stay | null) => void;
  loadStays: () => Promise<void>;
}

/** Every stay of the five statuses; failed reads are skipped. Newest id first. */
async function readAllStays(): Promise<Stay[]> {
  const reads = await Promise.allSettled(
    STAY_STATUSES.map((status) => hotelApiService.fetchActiveStays(status)),
  );
  return reads
    .flatMap((read) => (read.status === "fulfilled" && Array.isArray(read.value) ? read.value : []))
    .sort((a, b) => b.id - a.id);
}

export function useStays(): StaysState {
  const [stays, setStays] = useState<Stay[]>([]);
  const [loading, setLoading] = useState(false);
  const [selected, setSelected] = useState<Stay | null>(null);

  const loadStays = useCallback(async () => {
    setLoading(true);
    try {
      const fresh = await readAllStays();
      setStays(fresh);
      setSelected((current) =>
        current ? (fresh.find((s) => s.id === current.id) ?? current) : current,
      );
    } finally {
      setLoading(false);
    }
  }, []);

  return { stays, loading, selected, setSelected, loadStays };
}
