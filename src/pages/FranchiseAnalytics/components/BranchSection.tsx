// The branch section, over every member of the answer whatever the KPI
// scope: the revenue ranking, the most-sold item of each member and one card
// per member.
import { field } from "../../../domain/dashboards/panelFormats";
import type { FranchiseAnalyticsBranch } from "../../../services/franchiseService";
import {
  getBranchDisplayName,
  mostSoldRows,
  netRevenue,
  revenueRanking,
  unitsSold,
} from "../../../domain/franchise/franchiseFigures";

export interface BranchSectionProps {
  branches: FranchiseAnalyticsBranch[];
  branchCount: number;
  formatCurrency: (value: number) => string;
  formatNumber: (value: number) => string;
}

type Formats = Pick<BranchSectionProps, "formatCurrency" | "formatNumber">;

const figure = (value: unknown): number => Number(value) || 0;

function Ranking({ branches, formatCurrency }: { branches: FranchiseAnalyticsBranch[] } & Formats) {
  const rows = revenueRanking(branches);
  if (rows.length === 0) return null;
  return (
    <article className="franchise-box" aria-label="Revenue by Branch">
      <h3>Revenue by Branch</h3>
      <ol className="franchise-ranking">
        {rows.map(({ member, revenue, mark, width }) => {
          const name = getBranchDisplayName(member);
          const money = formatCurrency(revenue);
          return (
            <li key={member.branch_user_id}>
              <span className="franchise-ranking__mark">{mark}</span>
              <span className="franchise-ranking__name">{name}</span>
              <span className="franchise-ranking__value">{money}</span>
              <div
                className="franchise-ranking__track"
                role="img"
                aria-label={`${name} revenue ${money}`}
              >
                <div className="franchise-ranking__bar" style={{ width: `${width}%` }} />
              </div>
            </li>
          );
        })}
      </ol>
    </article>
  );
}

function MostSold({ branches, formatNumber }: { branches: FranchiseAnalyticsBranch[] } & Formats) {
  const rows = mostSoldRows(branches);
  return (
    <article className="franchise-box" aria-label="Most Sold Items by Branch">
      <h3>Most Sold Items by Branch</h3>
      {rows.length === 0 ? (
        <p>No most sold item data available for this period.</p>
      ) : (
        <table>
          <thead>
            <tr>
              <th>Branch</th>
              <th>Item</th>
              <th>Units Sold</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((member) => {
              const item = member.kpis?.most_sold_item;
              return (
                <tr key={member.branch_user_id}>
                  <td>{getBranchDisplayName(member)}</td>
                  <td>{item?.name || "N/A"}</td>
                  <td>{formatNumber(unitsSold(item))}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </article>
  );
}

function MemberCard({
  member,
  formatCurrency,
  formatNumber,
}: { member: FranchiseAnalyticsBranch } & Formats) {
  const name = getBranchDisplayName(member);
  const kpis = member.kpis;
  const item = kpis?.most_sold_item;
  return (
    <article className="franchise-member" aria-label={name}>
      <h4>{name}</h4>
      <p>{member.branch_mobile ? `+91 ${member.branch_mobile}` : "No phone number"}</p>
      {kpis ? (
        <dl>
          <dt>Total Revenue</dt>
          <dd>{formatCurrency(netRevenue(member))}</dd>
          <dt>Orders</dt>
          <dd>{formatNumber(figure(field(kpis.revenue, "order_count")))}</dd>
          <dt>Average Order</dt>
          <dd>{formatCurrency(figure(field(kpis.average_order_value, "gross_aov")))}</dd>
          <dt>Top Item</dt>
          <dd>{item ? `${item.name} (${formatNumber(unitsSold(item))})` : "N/A"}</dd>
        </dl>
      ) : (
        <p>No KPI data for this branch.</p>
      )}
    </article>
  );
}

export function BranchSection({ branches, branchCount, ...formats }: BranchSectionProps) {
  return (
    <section className="franchise-branches" aria-labelledby="franchise-branches-title">
      <h2 id="franchise-branches-title">Branches ({branchCount})</h2>
      <Ranking branches={branches} {...formats} />
      <MostSold branches={branches} {...formats} />
      {branches.length === 0 ? (
        <p>No branch analytics available for this period.</p>
      ) : (
        <div className="franchise-members">
          {branches.map((member) => (
            <MemberCard key={member.branch_user_id} member={member} {...formats} />
          ))}
        </div>
      )}
    </section>
  );
}
